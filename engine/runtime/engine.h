// The engine object: owns the services (audio, host calls, fonts, image decoder, files, random
// source, trace) and the frame loop, texture cache, particle descriptions, event dispatcher,
// timers and actions. It holds no renderer: the platform owns one and gives it the draw list the
// frame loop builds. The game reaches the engine through `engine()`. Tests create a fresh one per
// test; only one exists at a time.
// Depends on: engine/base, engine/services, the frame loop, dispatcher, texture cache and
// preloader; engine.cpp also on the scheduler, the action manager and the particle descriptions.
//
// Behaviour:
// - Missing services are replaced by stand-ins that do nothing and fail safely.
// - error(subsystem, message) traces `error SUBSYSTEM: message`, each distinct text once.
// - play_effect / play_music: the file is found through Files::native_path and must exist there
//   (or the preloader found it there already, or it has not arrived yet: Files::arrived), else
//   one `error audio: cannot find FILE` and nothing else; then the start is traced (`sfx`,
//   `sfx-loop`, `music` with the game's file name) and handed to Audio; a file Audio cannot play
//   adds one `error audio: cannot play FILE` (play_effect then returns 0).
// - Volumes are clamped to 0..1 and traced as `volume music V` / `volume sfx V`.
// - call_host traces `bridge METHOD` only when the host found and called the method.
// - engine() asserts in debug builds when no engine exists.
// - Two random streams: random() is the game's (the platform's system source, or a seeded one in
//   replays and tests, set with set_random); particle_random() feeds the particle systems'
//   variances and nothing else. The particle stream is a deterministic generator with a fixed
//   seed, made afresh with each engine: particle looks need no entropy, shots repeat, and a
//   seeded run's game draws do not shift when a particle file changes or frames run between
//   them.
// - Each scene that starts running sets the texture cache's content scale to the view's device
//   pixels per design point (the smaller of the two axes).
// - Keeping ahead: given the game's wish (what a screen wants at hand), each scene that starts
//   running releases the file textures the wish leaves out (TextureCache::keep_only), keeps the
//   pictures it holds as bytes only as their file bytes, and asks the preloader, when there is
//   one, for the rest (Preloader::ask), leaving out the files that have not arrived yet
//   (Files::arrived). expect_scene(name) says the running scene will hand over to scene `name`
//   soon: until the next scene begins, the keep-ahead is the running scene's wish, with the
//   expected scene's wish decoded but for what that wish itself holds as bytes (so the pictures
//   of the screens not chosen are dropped). show_held(scene, pictures) says which of the pictures
//   the scene's wish holds as bytes it shows now or soon: those are decoded ahead, the rest go back
//   to bytes (one drawn before its decode lands is decoded where it is drawn). files_arrived() asks
//   again (and so, at a high content scale, for the twins that came of pictures drawn at 1x). The
//   desktop, the web page and the headless host share this policy; it changes nothing the game does
//   or traces.
// - A music file that has not arrived yet is traced as it starts and held; files_arrived()
//   starts it once it is there (a newer start replaces it; its preload is skipped).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/runtime/events.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/preload.h"
#include "engine/runtime/textures.h"
#include "engine/services/audio.h"
#include "engine/services/files.h"
#include "engine/services/fonts.h"
#include "engine/services/host.h"
#include "engine/services/image.h"
#include "engine/services/renderer.h"
#include "engine/services/trace.h"

namespace eng {

class Node;
class Action;
class Scheduler;
class ActionManager;
class ParticleDescriptions;

struct Services {
  std::unique_ptr<Files> files;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<HostCalls> host;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<ImageDecoder> images;  // decodes embedded particle textures
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<TraceSink> trace;
  Size window_pixels{768, 1024};  // the platform's window or screen size
};

class Engine {
 public:
  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static bool exists();

  FrameLoop& loop() { return *loop_; }
  TextureCache& textures() { return *textures_; }
  // Particle description files, each read once (see engine/scene/particles.h).
  ParticleDescriptions& particle_descriptions() { return *particle_descriptions_; }
  EventDispatcher& events() { return events_; }
  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actions() { return *actions_; }
  Files& files() { return *services_.files; }
  Fonts& fonts() { return *services_.fonts; }
  ImageDecoder& images() { return *services_.images; }
  RandomSource& random() { return *services_.random; }
  void set_random(std::unique_ptr<RandomSource> r) { services_.random = std::move(r); }
  RandomSource& particle_random() { return *particle_random_; }
  Size window_pixels() const { return services_.window_pixels; }
  void set_window_pixels(Size pixels);  // the window was resized

  // ---- keeping ahead -------------------------------------------------------------------------
  // The preloader decoding for this engine (it stops before the services it decodes into), or
  // null.
  void set_preloader(std::unique_ptr<Preloader> preloader) { preloader_ = std::move(preloader); }
  Preloader* preloader() { return preloader_.get(); }
  // What a screen, by its scene's name, wants at hand.
  void set_wish(std::function<PreloadWish(std::string_view scene)> wish) {
    wish_ = std::move(wish);
  }
  // Scene `name` has started running (the frame loop calls this).
  void scene_began(const std::string& name);
  // The running scene will hand over to scene `name` soon (a pick's animation plays first): its
  // pictures are decoded now, and the pictures held as bytes for the other scenes are dropped.
  // Nothing for the running scene's own name, or without a wish.
  void expect_scene(const std::string& name);
  // Of the pictures scene `scene`'s wish holds as bytes, those it shows now or will show soon
  // (the whole list each time): decoded ahead while it runs, the others held as bytes only
  // again. A scene may say so while it is built, before it begins running; the list is dropped
  // when another scene begins.
  void show_held(const std::string& scene, std::vector<std::string> pictures);
  // Files that were on their way have arrived (a web page fetching them in the background): the
  // running scene's wish is asked for again, and a held music start goes ahead.
  void files_arrived();

  // ---- the trace ---------------------------------------------------------------------------
  void trace(std::string_view kind, std::string_view text);
  // Debug log line (trace kind `log`).
  void log(std::string_view line);
  // A fault the engine survived (trace kind `error`); the same message is reported only once.
  void error(std::string_view subsystem, std::string_view message);

  // ---- audio (traced as sfx / sfx-loop / music / volume / sfx-stop-all) ----------------------
  void preload_music(const std::string& file);
  void play_music(const std::string& file, bool loop);
  void set_music_volume(float v);
  void set_effects_volume(float v);
  // Returns an id for stop_effect, 0 when nothing plays (bad or missing file: one error line).
  int play_effect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                  float gain = 1.0f);
  void stop_effect(int id);
  void stop_all_effects();

  // ---- host calls (traced as bridge NAME when the method was found and called) ---------------
  bool call_host(const std::string& class_path, const std::string& method,
                 const std::string& signature);

 private:
  Services services_;
  std::unique_ptr<RandomSource> particle_random_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<ParticleDescriptions> particle_descriptions_;  // points into textures_
  EventDispatcher events_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::set<std::string> reported_;
  // What to hold now: the running scene's wish, with the expected scene's merged in.
  PreloadWish keep_ahead_wish() const;
  // Releases what the wish leaves out and asks for what it holds.
  void keep_ahead();
  void ask_arrived(PreloadWish wish);
  void start_music(const std::string& file, const std::string& path, bool loop);

  std::function<PreloadWish(std::string_view)> wish_;
  std::string running_scene_;   // the name of the scene that began last
  std::string expected_scene_;  // the scene it will hand over to, when it said so
  struct ShownHeld {
    std::string scene;  // whose list it is
    std::vector<std::string> pictures;
  } shown_held_;  // of the held pictures of a scene, those it shows (show_held)
  struct HeldMusic {
    std::string file;  // empty: none
    bool loop = false;
  } held_music_;
  std::unique_ptr<Preloader> preloader_;  // last: it goes first
};

// The current engine (the game's one accessor).
Engine& engine();

}  // namespace eng
