// The desktop game's trace sink: debug log lines go to standard output, errors to standard
// error, each flushed at once so a crash loses nothing. Other events are not shown.
// Depends on: engine/services/trace.h and the C standard streams.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/services/trace.h"

namespace sdl {

class ConsoleTrace : public eng::TraceSink {
 public:
  ConsoleTrace() = default;
  // For tests: write to these streams instead.
  ConsoleTrace(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  void event(long frame, std::string_view kind, std::string_view text) override;

 private:
  std::FILE* out_ = stdout;
  std::FILE* err_ = stderr;
};

}  // namespace sdl
