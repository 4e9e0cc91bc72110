// The replay driver: runs the game from launch on the headless engine and a simulated clock,
// driven by script commands (wait, frames, touches, keys, background/foreground, shot, where,
// dump), and records the trace. The replay tool and the screen tests both play the game through it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/runtime/events.h"
#include "engine/services/trace.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng
class GameApplication;

namespace replay {

// The asset folder the build produced.
std::string default_asset_dir();

// The most frames one command may run: one simulated day. A script that asks for more (`wait
// 1e12`, `frames 9223372036854775807`, a drag of four billion moves) is in error.
inline constexpr long kMostFramesPerCommand = 24L * 60 * 60 * 60;
// The farthest a script point may lie from the origin, in design points: far beyond every parking
// place, and well inside what a float holds exactly enough to hit-test.
inline constexpr double kFarthestPoint = 1e6;
// The longest script line, in bytes: far beyond any command. A longer line is read to its end
// without being kept and is a script error that names its length and quotes only its start.
inline constexpr std::size_t kLongestLine = 4096;

struct Options {
  std::string assets = default_asset_dir();
  std::optional<std::uint32_t> seed;           // none: the system's random source
  eng::Size window{768, 1024};                 // pixels
  std::string shots;                           // folder for `shot`; empty: the current folder
  bool launch = true;                          // false: the caller runs launch() itself
  std::set<std::string> missing_host_methods;  // host methods the headless host lacks
  // Files the file service reports as still on their way (as a web page fetching them in the
  // background does) until `Driver::arrive` says they are there; they read as usual meanwhile.
  std::set<std::string> pending_files;
  // false: trace lines are printed and dropped (the tool), so a session of any length runs in
  // flat memory; trace() then stays empty.
  bool keep_trace = true;
  long most_frames = kMostFramesPerCommand;  // frames one script command may run
};

struct TraceEvent {
  long frame = 0;
  std::string kind;
  std::string text;
};

// One trace line as the tool prints it: "FRAME KIND TEXT" (no trailing space for empty text).
std::string format_event(const TraceEvent& event);

// Keeps every trace event (unless told not to) and, when given a stream, prints each as it
// happens.
class Recorder : public eng::TraceSink {
 public:
  explicit Recorder(std::ostream* echo = nullptr, bool keep = true) : echo_(echo), keep_(keep) {}
  void event(long frame, std::string_view kind, std::string_view text) override;
  const std::vector<TraceEvent>& events() const { return events_; }

 private:
  std::ostream* echo_;
  bool keep_;
  std::vector<TraceEvent> events_;
};

// The outcome of one script line.
struct Status {
  enum class Code { ok, script_error, failure } code = Code::ok;
  std::string message;
  bool ok() const { return code == Code::ok; }
};

class Driver {
 public:
  // Builds the headless engine and, unless told otherwise, launches the game (frame 0). With
  // `echo`, trace lines are printed to it as they happen.
  explicit Driver(Options options = {}, std::ostream* echo = nullptr);
  // The application's launch-finished notification (once).
  void launch();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // ---- scripts ------------------------------------------------------------------------------
  // Runs one script line; comments and blank lines do nothing.
  Status run_line(std::string_view line);
  // Runs commands as they arrive, flushing `out` after each; returns the exit status (0 at the
  // end, 2 for a script error, including a line longer than kLongestLine, 1 for another failure,
  // including a script that cannot be read) after writing "line N: message" to `err`. However
  // long a line is, at most kLongestLine bytes of it are held.
  int run_script(std::istream& in, std::ostream& out, std::ostream& err);

  // ---- commands -----------------------------------------------------------------------------
  void frames(long count);
  void wait(double seconds);  // seconds x 60 frames, rounded to the nearest
  void down(eng::Vec2 world);
  void move(eng::Vec2 world);
  void up(eng::Vec2 world);
  void tap(eng::Vec2 world);
  void drag(eng::Vec2 from, eng::Vec2 to, int moves = 10);
  void key(int key_code);
  void background();
  void foreground();
  // The pending file `name` has arrived (Engine::files_arrived).
  void arrive(const std::string& name);
  // Renders the current frame with the software renderer into `file` under the shots folder; a
  // name that is absolute or has a ".." part is a script error (it would write elsewhere).
  Status shot(const std::string& file);
  // The answers to `where` and `dump`, also written to the trace.
  std::string where(const std::string& name);
  std::vector<std::string> dump(const std::string& name = "");

  // ---- looking at the game ------------------------------------------------------------------
  // The first node of that name in the running scene, depth first, or null.
  eng::Node* find(const std::string& name) const;
  // "@NAME": the centre of the node's box in the world; "%NAME": the centre of its box in its
  // parent's space, taken as a world point. Nothing when there is no such node.
  std::optional<eng::Vec2> point_of(std::string_view reference) const;
  // The class of the running screen (the name of the running scene's layer), or "".
  std::string screen_name() const;
  const std::vector<TraceEvent>& trace() const { return recorder_->events(); }
  long frame() const;
  eng::Engine& engine() { return *engine_; }
  GameApplication& app() { return *app_; }
  const Options& options() const { return options_; }

 private:
  void touch(eng::EventDispatcher::Phase phase, eng::Vec2 world);

  Options options_;
  Recorder* recorder_ = nullptr;   // owned by the engine's services
  std::set<std::string> pending_;  // Options::pending_files not arrived yet
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<GameApplication> app_;
};

}  // namespace replay
