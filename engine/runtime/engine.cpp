// The engine object: services, frame loop, texture cache, dispatcher, timers and actions; the
// trace, audio and host-call entry points of the game.
#include "engine/runtime/engine.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <utility>

#include "engine/actions/action_manager.h"
#include "engine/base/format.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/particles.h"

namespace eng {
namespace {

Engine* current_engine = nullptr;

// Stand-ins for services a caller left out: they do nothing and fail safely.
class NoFiles : public Files {
 public:
  std::optional<std::vector<std::uint8_t>> read(const std::string&) override {
    return std::nullopt;
  }
  std::string native_path(const std::string&) override { return {}; }
};
class NoAudio : public Audio {
 public:
  bool preload_music(const std::string&) override { return false; }
  bool play_music(const std::string&, bool) override { return false; }
  void set_music_volume(float) override {}
  void set_effects_volume(float) override {}
  int play_effect(const std::string&, bool, float, float, float) override { return 0; }
  void stop_effect(int) override {}
  void stop_all_effects() override {}
};
class NoHost : public HostCalls {
 public:
  bool call_static(const std::string&, const std::string&, const std::string&) override {
    return false;
  }
};
class NoFonts : public Fonts {
 public:
  std::optional<Image> render_line(const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
};
class NoImages : public ImageDecoder {
 public:
  std::optional<Image> decode(const std::uint8_t*, std::size_t) override { return std::nullopt; }
};
class NoTrace : public TraceSink {
 public:
  void event(long, std::string_view, std::string_view) override {}
};

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The particle stream's seed: any fixed value; it only has to be the same every run.
constexpr std::uint32_t kParticleSeed = 0x5eed5;

}  // namespace

Engine::Engine(Services services) : services_(std::move(services)) {
  assert(!current_engine && "only one engine at a time");
  current_engine = this;
  if (!services_.files) services_.files = std::make_unique<NoFiles>();
  if (!services_.audio) services_.audio = std::make_unique<NoAudio>();
  if (!services_.host) services_.host = std::make_unique<NoHost>();
  if (!services_.fonts) services_.fonts = std::make_unique<NoFonts>();
  if (!services_.images) services_.images = std::make_unique<NoImages>();
  if (!services_.random) services_.random = make_system_random();
  particle_random_ = make_seeded_random(kParticleSeed);
  if (!services_.trace) services_.trace = std::make_unique<NoTrace>();
  loop_ = std::make_unique<FrameLoop>();
  textures_ = std::make_unique<TextureCache>(
      *services_.files, *services_.images,
      [this](const std::string& message) { error("image", message); });
  particle_descriptions_ = std::make_unique<ParticleDescriptions>(
      *services_.files, *textures_, *services_.images,
      [this](const std::string& message) { error("particles", message); });
  auto clock = [this] { return loop_->frame(); };
  scheduler_ = std::make_unique<Scheduler>(clock);
  actions_ = std::make_unique<ActionManager>(clock);
}

Engine::~Engine() {
  preloader_.reset();  // its worker may be decoding into the audio or the fonts
  // Scenes go first, while the timers, actions and listeners they unregister from still exist.
  loop_->shutdown();
  actions_.reset();
  scheduler_.reset();
  if (current_engine == this) current_engine = nullptr;
}

bool Engine::exists() { return current_engine != nullptr; }

Engine& engine() {
  assert(current_engine && "no engine exists");
  return *current_engine;
}

void Engine::set_window_pixels(Size pixels) {
  services_.window_pixels = pixels;
  if (View* v = loop_->view()) v->set_frame_size(pixels);
}

void Engine::scene_began(const std::string& name) {
  // The pictures of the new screen are decoded for the window as it is now.
  if (const View* view = loop_->view();
      view && view->design_size().width > 0 && view->design_size().height > 0) {
    const Size frame = view->frame_size();
    const Size design = view->design_size();
    textures_->set_content_scale(
        std::min(frame.width / design.width, frame.height / design.height));
  }
  running_scene_ = name;
  expected_scene_.clear();
  if (shown_held_.scene != name) shown_held_ = {};
  keep_ahead();
}

void Engine::expect_scene(const std::string& name) {
  if (!wish_ || name == running_scene_ || name == expected_scene_) return;
  expected_scene_ = name;
  keep_ahead();
}

void Engine::show_held(const std::string& scene, std::vector<std::string> pictures) {
  if (!wish_ || (scene == shown_held_.scene && pictures == shown_held_.pictures)) return;
  shown_held_ = {scene, std::move(pictures)};
  if (scene == running_scene_) keep_ahead();
}

PreloadWish Engine::keep_ahead_wish() const {
  PreloadWish wish = wish_(running_scene_);
  // The held pictures the scene shows are wanted decoded, after those it wants anyway.
  if (shown_held_.scene == running_scene_) {
    for (const std::string& picture : shown_held_.pictures) {
      if (std::erase(wish.held, picture) != 0) wish.pictures.push_back(picture);
    }
  }
  if (expected_scene_.empty()) return wish;
  // The expected scene's pictures first: the running scene's are on screen already.
  PreloadWish next = wish_(expected_scene_);
  const auto append_new = [](auto& to, const auto& from) {
    for (const auto& item : from) {
      if (std::find(to.begin(), to.end(), item) == to.end()) to.push_back(item);
    }
  };
  append_new(next.pictures, wish.pictures);
  append_new(next.sounds, wish.sounds);
  append_new(next.lines, wish.lines);
  // Only the expected scene's own held pictures stay held: the screens not chosen are dropped.
  std::erase_if(next.held, [&next](const std::string& picture) {
    return std::find(next.pictures.begin(), next.pictures.end(), picture) != next.pictures.end();
  });
  return next;
}

void Engine::keep_ahead() {
  if (!wish_) return;
  PreloadWish wish = keep_ahead_wish();
  textures_->keep_only(wish.pictures, wish.held);
  ask_arrived(std::move(wish));
}

// A file decoded ahead before it arrived would be remembered as missing: only those at hand are
// asked for.
void Engine::ask_arrived(PreloadWish wish) {
  if (!preloader_) return;
  Files& files = *services_.files;
  const auto away = [&files](const std::string& name) { return !files.arrived(name); };
  std::erase_if(wish.pictures, away);
  std::erase_if(wish.held, away);
  std::erase_if(wish.sounds, away);
  std::erase_if(wish.lines, [&away](const PreloadLine& line) { return away(line.font); });
  preloader_->ask(wish, textures_.get());
}

// ---- the trace --------------------------------------------------------------------------------

void Engine::trace(std::string_view kind, std::string_view text) {
  services_.trace->event(loop_ ? loop_->frame() : 0, kind, text);
}

void Engine::log(std::string_view line) { trace("log", line); }

void Engine::error(std::string_view subsystem, std::string_view message) {
  std::string text;
  text.reserve(subsystem.size() + 2 + message.size());
  text.append(subsystem).append(": ").append(message);
  if (reported_.insert(text).second) trace("error", text);
}

// ---- audio ------------------------------------------------------------------------------------

namespace {

// The platform path of a sound file, or empty (after one error line) when it does not exist.
// A sound the preloader found is taken from it, without a file lookup on the frame thread.
std::string sound_path(Engine& e, Files& files, const std::string& file) {
  if (Preloader* preloader = e.preloader()) {
    if (std::string found = preloader->found_path(file); !found.empty()) return found;
  }
  std::string path = files.native_path(file);
  std::error_code ec;
  // A file still on its way is handed to Audio as it is, not reported missing.
  if (path.empty() || (files.arrived(file) && !std::filesystem::is_regular_file(path, ec))) {
    e.error("audio", "cannot find " + file);
    return {};
  }
  return path;
}

}  // namespace

void Engine::preload_music(const std::string& file) {
  if (!services_.files->arrived(file)) return;
  std::string path = sound_path(*this, *services_.files, file);
  if (!path.empty() && !services_.audio->preload_music(path)) error("audio", "cannot play " + file);
}

void Engine::play_music(const std::string& file, bool loop) {
  held_music_ = {};
  if (!services_.files->arrived(file)) {
    trace("music", file);
    held_music_ = {file, loop};
    return;
  }
  std::string path = sound_path(*this, *services_.files, file);
  if (path.empty()) return;
  trace("music", file);
  start_music(file, path, loop);
}

void Engine::start_music(const std::string& file, const std::string& path, bool loop) {
  if (!services_.audio->play_music(path, loop)) error("audio", "cannot play " + file);
}

// Keeping ahead, with the music held for its file.
void Engine::files_arrived() {
  if (!held_music_.file.empty() && services_.files->arrived(held_music_.file)) {
    const HeldMusic music = std::exchange(held_music_, {});
    const std::string path = sound_path(*this, *services_.files, music.file);
    if (!path.empty()) start_music(music.file, path, music.loop);
  }
  if (wish_ && !running_scene_.empty()) ask_arrived(keep_ahead_wish());
}

void Engine::set_music_volume(float v) {
  v = clamp01(v);
  trace("volume", "music " + trace_number(v));
  services_.audio->set_music_volume(v);
}

void Engine::set_effects_volume(float v) {
  v = clamp01(v);
  trace("volume", "sfx " + trace_number(v));
  services_.audio->set_effects_volume(v);
}

int Engine::play_effect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  std::string path = sound_path(*this, *services_.files, file);
  if (path.empty()) return 0;
  trace(loop ? "sfx-loop" : "sfx", file);
  int id = services_.audio->play_effect(path, loop, pitch, pan, gain);
  if (id <= 0) {
    error("audio", "cannot play " + file);
    return 0;
  }
  return id;
}

void Engine::stop_effect(int id) {
  if (id > 0) services_.audio->stop_effect(id);
}

void Engine::stop_all_effects() {
  trace("sfx-stop-all", "");
  services_.audio->stop_all_effects();
}

// ---- host calls -------------------------------------------------------------------------------

bool Engine::call_host(const std::string& class_path, const std::string& method,
                       const std::string& signature) {
  bool ok = services_.host->call_static(class_path, method, signature);
  if (ok) trace("bridge", method);
  return ok;
}

}  // namespace eng
