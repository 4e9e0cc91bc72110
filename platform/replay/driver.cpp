// The replay driver; see driver.h.
#include "platform/replay/driver.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/game_application.h"
#include "backends/files/directory_files.h"
#include "backends/headless/headless.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

namespace replay {

std::string default_asset_dir() { return GLAMBERLY_ASSET_DIR; }

// ---- trace ---------------------------------------------------------------------------------

std::string format_event(const TraceEvent& e) { return eng::trace_line(e.frame, e.kind, e.text); }

void Recorder::event(long frame, std::string_view kind, std::string_view text) {
  if (echo_) *echo_ << eng::trace_line(frame, kind, text) << '\n';
  if (keep_) events_.push_back({frame, std::string(kind), std::string(text)});
}

// ---- engine and launch ---------------------------------------------------------------------

namespace {

// The file service with some files not arrived yet: `pending` names them (the driver's own set).
class PendingFiles : public eng::Files {
 public:
  PendingFiles(std::unique_ptr<eng::Files> inner, const std::set<std::string>& pending)
      : inner_(std::move(inner)), pending_(pending) {}
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) override {
    return inner_->read(name);
  }
  std::string native_path(const std::string& name) override { return inner_->native_path(name); }
  bool arrived(const std::string& name) override { return !pending_.contains(name); }

 private:
  std::unique_ptr<eng::Files> inner_;
  const std::set<std::string>& pending_;
};

}  // namespace

Driver::Driver(Options options, std::ostream* echo) : options_(std::move(options)) {
  auto recorder = std::make_unique<Recorder>(echo, options_.keep_trace);
  recorder_ = recorder.get();
  eng::Services services = eng::make_headless_services(options_.assets, std::move(recorder),
                                                       std::make_unique<sdl::TtfFonts>());
  if (!options_.missing_host_methods.empty())
    services.host = std::make_unique<eng::HeadlessHost>(options_.missing_host_methods);
  pending_ = options_.pending_files;
  if (!pending_.empty())
    services.files = std::make_unique<PendingFiles>(std::move(services.files), pending_);
  services.random =
      options_.seed ? eng::make_seeded_random(*options_.seed) : eng::make_system_random();
  services.window_pixels = options_.window;
  engine_ = std::make_unique<eng::Engine>(std::move(services));
  app_ = std::make_unique<GameApplication>();
  if (options_.launch) launch();
}

void Driver::launch() { app_->launched(); }

Driver::~Driver() {
  // The screens die before the engine that holds their timers, listeners and textures.
  app_.reset();
  engine_.reset();
}

long Driver::frame() const { return engine_->loop().frame(); }

// ---- commands ------------------------------------------------------------------------------

void Driver::frames(long count) {
  for (long i = 0; i < count; ++i) engine_->loop().step();
}

void Driver::wait(double seconds) { frames(std::lround(seconds * 60)); }

void Driver::touch(eng::EventDispatcher::Phase phase, eng::Vec2 world) {
  eng::FrameLoop& loop = engine_->loop();
  // Script points are design points; the platform reports window pixels.
  const eng::Vec2 pixels = loop.view() ? loop.view()->world_to_window().apply(world) : world;
  loop.queue_touch(phase, pixels);
  loop.step();
}

void Driver::down(eng::Vec2 world) { touch(eng::EventDispatcher::Phase::began, world); }
void Driver::move(eng::Vec2 world) { touch(eng::EventDispatcher::Phase::moved, world); }
void Driver::up(eng::Vec2 world) { touch(eng::EventDispatcher::Phase::ended, world); }

void Driver::tap(eng::Vec2 world) {
  down(world);
  up(world);
}

void Driver::drag(eng::Vec2 from, eng::Vec2 to, int moves) {
  down(from);
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  up(to);
}

void Driver::key(int key_code) {
  engine_->loop().queue_key_release(key_code);
  engine_->loop().step();
}

void Driver::background() {
  app_->entered_background();
  engine_->loop().step();
}

void Driver::foreground() {
  app_->entering_foreground();
  engine_->loop().step();
}

void Driver::arrive(const std::string& name) {
  pending_.erase(name);
  engine_->files_arrived();
}

Status Driver::shot(const std::string& file) {
  if (!eng::stays_inside(file))
    return {Status::Code::script_error, "shot: '" + file + "' is outside the shots folder"};
  const std::string path =
      options_.shots.empty() ? file : (std::filesystem::path(options_.shots) / file).string();
  eng::DrawList list;  // sized to the view's frame, the window
  engine_->loop().build_draw_list(list);
  std::string error;
  if (!sdl::save_shot(list, engine_->textures(), path, &error))
    return {Status::Code::failure, "cannot write " + path + ": " + error};
  engine_->trace("shot", path);
  return {};
}

// ---- looking at the game -------------------------------------------------------------------

eng::Node* Driver::find(const std::string& name) const {
  eng::Scene* scene = engine_->loop().running_scene();
  return scene ? scene->find(name) : nullptr;
}

std::optional<eng::Vec2> Driver::point_of(std::string_view reference) const {
  if (reference.size() < 2 || (reference[0] != '@' && reference[0] != '%')) return std::nullopt;
  const eng::Node* node = find(std::string(reference.substr(1)));
  if (!node) return std::nullopt;
  return reference[0] == '@' ? node->world_box().center() : node->bounding_box().center();
}

std::string Driver::screen_name() const {
  eng::Scene* scene = engine_->loop().running_scene();
  if (!scene || scene->children().empty()) return "";
  return scene->children().front()->name();
}

namespace {

std::string rect_text(const eng::Rect& r) {
  return eng::trace_number(r.x) + ' ' + eng::trace_number(r.y) + ' ' + eng::trace_number(r.width) +
         ' ' + eng::trace_number(r.height);
}

const std::string& shown_name(const eng::Node& node) {
  static const std::string unnamed = "-";
  return node.name().empty() ? unnamed : node.name();
}

void dump_node(const eng::Node& node, int depth, std::vector<std::string>& lines) {
  const eng::Vec2 p = node.position();
  std::ostringstream s;
  s << depth << ' ' << shown_name(node) << ' ' << node.type_name() << ' ' << eng::trace_number(p.x)
    << ' ' << eng::trace_number(p.y) << ' ' << eng::trace_number(node.scale_x()) << ' '
    << eng::trace_number(node.scale_y()) << ' ' << eng::trace_number(node.rotation()) << ' '
    << static_cast<int>(node.opacity()) << ' ' << (node.visible() ? 1 : 0) << ' ' << node.z_order()
    << ' ' << node.texture_name();
  lines.push_back(s.str());
  for (const auto& child : node.children()) dump_node(*child, depth + 1, lines);
}

}  // namespace

std::string Driver::where(const std::string& name) {
  const eng::Node* node = find(name);
  const std::string text =
      node ? name + ' ' + rect_text(node->world_box()) + ' ' + rect_text(node->bounding_box())
           : name + " none";
  engine_->trace("where", text);
  return text;
}

std::vector<std::string> Driver::dump(const std::string& name) {
  std::vector<std::string> lines;
  const eng::Node* root = name.empty() ? engine_->loop().running_scene() : find(name);
  if (root) dump_node(*root, 0, lines);
  for (const std::string& line : lines) engine_->trace("node", line);
  return lines;
}

// ---- script lines --------------------------------------------------------------------------

namespace {

Status script_error(std::string message) {
  return {Status::Code::script_error, std::move(message)};
}

bool parse_number(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_count(const std::string& word, long& out) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  const long v = std::strtol(word.c_str(), nullptr, 10);
  if (errno != 0) return false;
  out = v;
  return true;
}

std::string too_long(long most) {
  return "runs more than " + std::to_string(most) + " frames (one simulated day at the most)";
}

// One script line split into words, its arguments read from left to right.
class Line {
 public:
  Line(const Driver& driver, const std::vector<std::string>& words, std::string_view rest)
      : driver_(driver), words_(words), rest_(rest) {}

  const std::string& command() const { return words_[0]; }
  // The words after the command, and one of them by position (1 is the first argument).
  std::size_t arguments() const { return words_.size() - 1; }
  const std::string& word(std::size_t i) const { return words_[i]; }
  // Everything after the command word, for the one argument that may hold spaces (a file name).
  std::string_view rest() const { return rest_; }

  // Reads a point: "@NAME", "%NAME" or two numbers.
  Status point(eng::Vec2& out) {
    if (next_ >= words_.size()) return error("missing point");
    const std::string& w = words_[next_];
    if (w[0] == '@' || w[0] == '%') {
      const auto p = driver_.point_of(w);
      if (!p) return error("unknown node '" + w.substr(1) + "'");
      out = *p;
      ++next_;
      return {};
    }
    double x = 0, y = 0;
    if (!parse_number(w, x)) return error("malformed number '" + w + "'");
    if (next_ + 1 >= words_.size()) return error("missing y");
    if (!parse_number(words_[next_ + 1], y))
      return error("malformed number '" + words_[next_ + 1] + "'");
    if (std::fabs(x) > kFarthestPoint || std::fabs(y) > kFarthestPoint)
      return error("point " + w + " " + words_[next_ + 1] + " is too far away");
    out = {static_cast<float>(x), static_cast<float>(y)};
    next_ += 2;
    return {};
  }
  // Reads an optional count from 1 to `most`, leaving `out` as it is when the line has ended.
  Status optional_count(long& out, long most) {
    if (next_ >= words_.size()) return {};
    if (!parse_count(words_[next_], out) || out < 1)
      return error("malformed number '" + words_[next_] + "'");
    if (out > most) return error(too_long(most));
    ++next_;
    return {};
  }
  Status no_more() const {
    if (next_ < words_.size()) return error("unexpected '" + words_[next_] + "'");
    return {};
  }
  // "COMMAND: message".
  Status error(const std::string& message) const {
    return script_error(command() + ": " + message);
  }

 private:
  const Driver& driver_;
  const std::vector<std::string>& words_;
  std::string_view rest_;
  std::size_t next_ = 1;
};

// A command of the form "NAME POINT": down, move, up, tap.
template <void (Driver::*Touch)(eng::Vec2)>
Status run_touch(Driver& driver, Line& line) {
  eng::Vec2 p;
  if (Status s = line.point(p); !s.ok()) return s;
  if (Status s = line.no_more(); !s.ok()) return s;
  (driver.*Touch)(p);
  return {};
}

Status run_wait(Driver& driver, Line& line) {
  double seconds = 0;
  if (line.arguments() != 1) return line.error("expects one number");
  if (!parse_number(line.word(1), seconds) || seconds < 0)
    return line.error("malformed number '" + line.word(1) + "'");
  const long most = driver.options().most_frames;
  if (seconds * 60 > static_cast<double>(most) + 0.5) return line.error(too_long(most));
  driver.wait(seconds);
  return {};
}

Status run_frames(Driver& driver, Line& line) {
  long count = 0;
  if (line.arguments() != 1) return line.error("expects one number");
  if (!parse_count(line.word(1), count))
    return line.error("malformed number '" + line.word(1) + "'");
  if (count > driver.options().most_frames)
    return line.error(too_long(driver.options().most_frames));
  driver.frames(count);
  return {};
}

Status run_drag(Driver& driver, Line& line) {
  eng::Vec2 from, to;
  long moves = 10;
  if (Status s = line.point(from); !s.ok()) return s;
  if (Status s = line.point(to); !s.ok()) return s;
  // The down, every move and the up each run a frame.
  if (Status s = line.optional_count(moves, driver.options().most_frames - 2); !s.ok()) return s;
  if (Status s = line.no_more(); !s.ok()) return s;
  driver.drag(from, to, static_cast<int>(moves));
  return {};
}

Status run_key(Driver& driver, Line& line) {
  if (line.arguments() != 1) return line.error("expects back or other");
  if (line.word(1) == "back")
    driver.key(eng::keys::back);
  else if (line.word(1) == "other")
    driver.key(eng::keys::other);
  else
    return line.error("unknown key '" + line.word(1) + "'");
  return {};
}

Status run_background(Driver& driver, Line& line) {
  if (Status s = line.no_more(); !s.ok()) return s;
  driver.background();
  return {};
}

Status run_foreground(Driver& driver, Line& line) {
  if (Status s = line.no_more(); !s.ok()) return s;
  driver.foreground();
  return {};
}

Status run_shot(Driver& driver, Line& line) {
  if (line.rest().empty()) return line.error("missing file name");
  return driver.shot(std::string(line.rest()));
}

Status run_where(Driver& driver, Line& line) {
  if (line.arguments() != 1) return line.error("expects one name");
  driver.where(line.word(1));
  return {};
}

Status run_dump(Driver& driver, Line& line) {
  if (line.arguments() > 1) return line.error("expects at most one name");
  driver.dump(line.arguments() == 1 ? line.word(1) : "");
  return {};
}

using Command = Status (*)(Driver&, Line&);

constexpr std::pair<std::string_view, Command> kCommands[] = {
    {"down", &run_touch<&Driver::down>},
    {"move", &run_touch<&Driver::move>},
    {"up", &run_touch<&Driver::up>},
    {"tap", &run_touch<&Driver::tap>},
    {"wait", &run_wait},
    {"frames", &run_frames},
    {"drag", &run_drag},
    {"key", &run_key},
    {"background", &run_background},
    {"foreground", &run_foreground},
    {"shot", &run_shot},
    {"where", &run_where},
    {"dump", &run_dump},
};

}  // namespace

Status Driver::run_line(std::string_view text) {
  if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return {};
  std::string_view rest = text.substr(text.find(words[0]) + words[0].size());
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
    rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
    rest.remove_suffix(1);

  Line line(*this, words, rest);
  for (const auto& [name, run] : kCommands)
    if (line.command() == name) return run(*this, line);
  return script_error("unknown command '" + line.command() + "'");
}

namespace {

// Reads one line into `kept`, holding at most kLongestLine bytes of it however long it is, and
// returns its whole length; nothing at the end of the input or on a read error.
std::optional<std::size_t> read_line(std::istream& in, std::string& kept) {
  kept.clear();
  std::size_t length = 0;
  bool started = false;
  char chunk[kLongestLine + 1];
  for (;;) {
    in.getline(chunk, sizeof chunk);
    if (in.bad()) return std::nullopt;
    const auto got = static_cast<std::size_t>(in.gcount());
    // A full chunk sets the fail bit with more of the line still to come.
    const bool full = in.fail() && !in.eof() && got == sizeof chunk - 1;
    const std::size_t text = full || in.eof() ? got : got - 1;  // `got` counts the '\n' taken
    started = started || got > 0;
    if (kept.size() < kLongestLine)
      kept.append(chunk, std::min(text, kLongestLine + 1 - kept.size()));
    length += text;
    if (!full) return started || !in.eof() ? std::optional(length) : std::nullopt;
    in.clear();
  }
}

// "N bytes long, more than 4096: 'START...'", the start shown printable.
std::string too_long_line(std::size_t length, const std::string& kept) {
  constexpr std::size_t kQuoted = 40;
  std::string start = kept.substr(0, kQuoted);
  for (char& c : start)
    if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  return std::to_string(length) + " bytes long, more than " + std::to_string(kLongestLine) + ": '" +
         start + "...'";
}

}  // namespace

int Driver::run_script(std::istream& in, std::ostream& out, std::ostream& err) {
  out.flush();  // the launch's lines
  long number = 0;
  std::string line;
  while (const std::optional<std::size_t> length = read_line(in, line)) {
    ++number;
    const Status status =
        *length > kLongestLine ? script_error(too_long_line(*length, line)) : run_line(line);
    out.flush();
    if (status.ok()) continue;
    err << "line " << number << ": " << status.message << std::endl;
    return status.code == Status::Code::script_error ? 2 : 1;
  }
  // Reading stops at the end and on a read error alike (a folder given as the script).
  if (in.bad()) {
    err << "line " << number + 1 << ": cannot read the script" << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace replay
