// The replay driver; see driver.h.
#include "platform/replay/driver.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/game_application.h"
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
  events_.push_back({frame, std::string(kind), std::string(text)});
  if (echo_) *echo_ << format_event(events_.back()) << '\n';
}

// ---- engine and launch ---------------------------------------------------------------------

Driver::Driver(Options options, std::ostream* echo) : options_(std::move(options)) {
  auto recorder = std::make_unique<Recorder>(echo);
  recorder_ = recorder.get();
  eng::Services services = eng::make_headless_services(options_.assets, std::move(recorder),
                                                       std::make_unique<sdl::TtfFonts>());
  if (!options_.missing_host_methods.empty())
    services.host = std::make_unique<eng::HeadlessHost>(options_.missing_host_methods);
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

Status Driver::shot(const std::string& file) {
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

}  // namespace

Status Driver::run_line(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return {};
  // Everything after the command word, for the one argument that may hold spaces (a file name).
  std::string_view rest = line.substr(line.find(words[0]) + words[0].size());
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
    rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
    rest.remove_suffix(1);
  return run_tokens(words, rest);
}

Status Driver::run_tokens(const std::vector<std::string>& words, std::string_view rest) {
  const std::string& command = words[0];
  std::size_t next = 1;

  // Reads a point: "@NAME", "%NAME" or two numbers.
  auto point = [&](eng::Vec2& out) -> Status {
    if (next >= words.size()) return script_error(command + ": missing point");
    const std::string& w = words[next];
    if (w[0] == '@' || w[0] == '%') {
      const auto p = point_of(w);
      if (!p) return script_error(command + ": unknown node '" + w.substr(1) + "'");
      out = *p;
      ++next;
      return {};
    }
    double x = 0, y = 0;
    if (!parse_number(w, x)) return script_error(command + ": malformed number '" + w + "'");
    if (next + 1 >= words.size()) return script_error(command + ": missing y");
    if (!parse_number(words[next + 1], y))
      return script_error(command + ": malformed number '" + words[next + 1] + "'");
    out = {static_cast<float>(x), static_cast<float>(y)};
    next += 2;
    return {};
  };
  auto no_more = [&]() -> Status {
    if (next < words.size()) return script_error(command + ": unexpected '" + words[next] + "'");
    return {};
  };

  using Touch = void (Driver::*)(eng::Vec2);
  const std::pair<const char*, Touch> touches[] = {
      {"down", &Driver::down}, {"move", &Driver::move}, {"up", &Driver::up}, {"tap", &Driver::tap}};
  for (const auto& [name, fn] : touches) {
    if (command != name) continue;
    eng::Vec2 p;
    if (Status s = point(p); !s.ok()) return s;
    if (Status s = no_more(); !s.ok()) return s;
    (this->*fn)(p);
    return {};
  }

  if (command == "wait" || command == "frames") {
    if (words.size() != 2) return script_error(command + ": expects one number");
    if (command == "wait") {
      double seconds = 0;
      if (!parse_number(words[1], seconds) || seconds < 0)
        return script_error("wait: malformed number '" + words[1] + "'");
      wait(seconds);
    } else {
      long count = 0;
      if (!parse_count(words[1], count))
        return script_error("frames: malformed number '" + words[1] + "'");
      frames(count);
    }
    return {};
  }
  if (command == "drag") {
    eng::Vec2 from, to;
    if (Status s = point(from); !s.ok()) return s;
    if (Status s = point(to); !s.ok()) return s;
    long moves = 10;
    if (next < words.size()) {
      if (!parse_count(words[next], moves) || moves < 1)
        return script_error("drag: malformed number '" + words[next] + "'");
      ++next;
    }
    if (Status s = no_more(); !s.ok()) return s;
    drag(from, to, static_cast<int>(moves));
    return {};
  }
  if (command == "key") {
    if (words.size() != 2) return script_error("key: expects back or other");
    if (words[1] == "back")
      key(eng::keys::back);
    else if (words[1] == "other")
      key(eng::keys::other);
    else
      return script_error("key: unknown key '" + words[1] + "'");
    return {};
  }
  if (command == "background" || command == "foreground") {
    if (Status s = no_more(); !s.ok()) return s;
    command == "background" ? background() : foreground();
    return {};
  }
  if (command == "shot") {
    if (rest.empty()) return script_error("shot: missing file name");
    return shot(std::string(rest));
  }
  if (command == "where") {
    if (words.size() != 2) return script_error("where: expects one name");
    where(words[1]);
    return {};
  }
  if (command == "dump") {
    if (words.size() > 2) return script_error("dump: expects at most one name");
    dump(words.size() == 2 ? words[1] : "");
    return {};
  }
  return script_error("unknown command '" + command + "'");
}

int Driver::run_script(std::istream& in, std::ostream& out, std::ostream& err) {
  out.flush();  // the launch's lines
  long number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const Status status = run_line(line);
    out.flush();
    if (status.ok()) continue;
    err << "line " << number << ": " << status.message << std::endl;
    return status.code == Status::Code::script_error ? 2 : 1;
  }
  return 0;
}

}  // namespace replay
