// The game in a web page: the desktop runner over Emscripten's SDL2, on the page's canvas, with
// the page as the host activity (web_shell.h). The browser owns the loop: the runner's frame
// step runs once a display frame under emscripten_set_main_loop, and main returns at once. The
// assets are in the packaged file system under /assets; the trace goes to the console one event
// a line, in the replay tool's form. The page calls the exported functions below for what SDL
// does not see: the page hidden or shown, the browser's back gesture, the answers of its dialogs.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/screen_assets.h"
#include "backends/files/directory_files.h"
#include "backends/headless/headless.h"
#include "backends/sdl/desktop_runner.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_preload.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/preload.h"
#include "platform/web/web_shell.h"

namespace {

constexpr const char* kAssets = "/assets";

// Everything the page keeps alive between frames. Made once and kept until the game ends.
struct WebGame {
  std::unique_ptr<eng::Preloader> preloader;  // idle mode: decodes in the frame loop
  sdl::DesktopRunner runner;                  // outlives the engine, whose host shows its dialogs
  std::unique_ptr<eng::Engine> engine;
  GameApplication app;
  web::WebShell* shell = nullptr;  // owned by the engine
  bool drawn = false;              // the first frame has been drawn
  bool ended = false;
};

WebGame* game = nullptr;

void end_game() {
  emscripten_cancel_main_loop();
  game->ended = true;
  // The preloader decodes into the engine's audio and fonts, so it goes first; the engine closes
  // the audio with it, and the music stops with the page's thanks.
  game->preloader.reset();
  game->engine.reset();
  web::page_ended();
}

void run_frame() {
  if (!game || game->ended) return;
  if (!game->runner.frame(game->app)) {
    end_game();
    return;
  }
  if (!game->drawn && game->runner.frames_run() > 0) {
    game->drawn = true;
    web::page_first_frame(eng::engine().loop().frame());
  }
}

}  // namespace

extern "C" {

// The page was hidden (another tab, the phone's home screen) or shown again.
EMSCRIPTEN_KEEPALIVE void glamberly_visibility(int visible) {
  if (!game || game->ended) return;
  if (visible) {
    game->runner.enter_foreground(game->app);
  } else {
    game->runner.enter_background(game->app);
  }
}

// The browser's back gesture or button: the phone's Back key.
EMSCRIPTEN_KEEPALIVE void glamberly_back() {
  if (game && !game->ended) game->runner.push_key_release(sdl::DesktopRunner::Key::back);
}

// The exit dialog's answer.
EMSCRIPTEN_KEEPALIVE void glamberly_exit_answer(int yes) {
  if (game && !game->ended && game->shell) game->shell->exit_answered(yes != 0);
}

// The number picked at the parental gate; a negative number when it was dismissed.
EMSCRIPTEN_KEEPALIVE void glamberly_gate_answer(int picked) {
  if (game && !game->ended && game->shell) game->shell->gate_answered(picked);
}

}  // extern "C"

int main() {
  game = new WebGame;
  sdl::DesktopOptions options;
  const web::CanvasSize canvas = web::canvas_size();
  options.width = canvas.width;
  options.height = canvas.height;

  // Pictures, sounds and lines of text are decoded ahead in the frame loop's spare time (there
  // are no threads here); the main menu's are decoded now, before the window opens.
  auto files = std::make_unique<eng::DirectoryFiles>(kAssets);
  auto audio = std::make_unique<sdl::SdlAudio>();
  auto fonts = std::make_unique<sdl::TtfFonts>();
  game->preloader = std::make_unique<eng::Preloader>(
      std::make_unique<sdl::SdlPreloadDecoder>(audio.get(), fonts.get()), eng::kDefaultPreloadMode);
  std::vector<eng::PreloadJob> jobs;
  for (const std::string& picture : wish_for("HelloWorld").pictures) {
    jobs.push_back({eng::PreloadJob::Kind::picture, picture, files->native_path(picture)});
  }
  game->preloader->want(std::move(jobs));
  game->preloader->finish();
  options.preloader = game->preloader.get();
  options.wish = [](const std::string& scene) { return wish_for(scene); };
  options.audio = audio.get();
  if (!game->runner.open(options)) {
    web::page_failed(game->runner.error());
    return 1;
  }

  auto shell = std::make_unique<web::WebShell>([] { game->runner.request_quit(); });
  game->shell = shell.get();
  eng::Services services;
  services.files = std::move(files);
  services.audio = std::move(audio);
  services.host = std::move(shell);
  services.fonts = std::move(fonts);
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_system_random();
  services.trace = std::make_unique<eng::StreamTrace>(stdout);
  services.window_pixels = game->runner.pixels();
  game->engine = std::make_unique<eng::Engine>(std::move(services));

  game->preloader->collect(game->engine->textures());
  game->app.launched();
  // The browser calls the frame step at its display rate; main returns and the page runs on.
  emscripten_set_main_loop(run_frame, 0, false);
  return 0;
}
