// The trace: every observable thing the engine and the game do (log lines, sounds, host calls,
// scene changes, input switches, errors) reported as (kind, text) to one sink.
// The replay tool prints it; tests read it; the desktop game writes logs and errors to the console.
// Depends on: the standard library only; implemented in backends/.
#pragma once

#include <string_view>

namespace eng {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // `frame` is the number of the frame in which the event happened (0 is the launch).
  virtual void event(long frame, std::string_view kind, std::string_view text) = 0;
};

}  // namespace eng
