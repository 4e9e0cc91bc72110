// The game in a web page: the desktop runner over Emscripten's SDL2, on the page's canvas, with
// the page as the host activity (web_shell.h). The browser owns the loop: the runner's frame
// step runs once a display frame under emscripten_set_main_loop, and main returns at once. The
// assets arrive in packages under /assets (web_assets.h): the main menu's before main runs, the
// others in the background. The trace goes to the console one event a line, in the replay tool's
// form. The page calls the exported functions below for what SDL does not see: the page hidden or
// shown, the browser's back gesture, the answers of its dialogs, a package's arrival.
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <string>

#include "backends/headless/headless.h"
#include "backends/sdl/desktop_runner.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/preload.h"
#include "platform/sdl_game/sdl_game.h"
#include "platform/web/web_assets.h"
#include "platform/web/web_shell.h"

namespace {

constexpr const char* kAssets = "/assets";
// The most a display frame of the launch spends decoding the main menu's pictures, so that no
// frame holds the page for long (its loading bar shows until the first frame).
constexpr std::chrono::milliseconds kLaunchSlice{12};

// Everything the page keeps alive between frames. Made once and kept until the game ends.
struct WebGame {
  sdl::DesktopRunner runner;  // outlives the game, whose host shows its dialogs
  std::unique_ptr<SdlGame> sdl_game;
  web::WebShell* shell = nullptr;  // owned by the engine
  bool launched = false;           // the main menu's pictures are decoded and the game runs
  bool drawn = false;              // the first frame has been drawn
  bool ended = false;
};

WebGame* game = nullptr;

void end_game() {
  emscripten_cancel_main_loop();
  game->ended = true;
  // The engine closes the audio with the game, and the music stops with the page's thanks.
  game->sdl_game.reset();
  web::page_ended();
}

void run_frame() {
  if (!game || game->ended) return;
  if (!game->launched) {
    game->launched = game->sdl_game->launch(kLaunchSlice);
    if (!game->launched) return;
  }
  if (!game->runner.frame(game->sdl_game->app())) {
    end_game();
    return;
  }
  web::follow_density(eng::engine().textures().high_density());
  if (!game->drawn && game->runner.frames_run() > 0) {
    game->drawn = true;
    web::page_first_frame(eng::engine().loop().frame());
  }
}

}  // namespace

extern "C" {

// The page was hidden (another tab, the phone's home screen) or shown again.
EMSCRIPTEN_KEEPALIVE void glamberly_visibility(int visible) {
  if (!game || game->ended || !game->launched) return;
  if (visible) {
    game->runner.enter_foreground(game->sdl_game->app());
  } else {
    game->runner.enter_background(game->sdl_game->app());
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

// A package of assets has arrived: the music may start, the files may be decoded ahead.
EMSCRIPTEN_KEEPALIVE void glamberly_package_arrived() {
  if (game && !game->ended) eng::engine().files_arrived();
}

}  // extern "C"

int main() {
  game = new WebGame;
  sdl::DesktopOptions options;
  const web::CanvasSize canvas = web::canvas_size();
  options.width = canvas.width;
  options.height = canvas.height;

  // Pictures, sounds and lines of text are decoded ahead in the frame loop's spare time (there
  // are no threads here); the main menu's first, a slice a frame before it launches. The browser
  // has decoded most of them already.
  game->sdl_game = std::make_unique<SdlGame>(
      std::make_unique<web::PackagedFiles>(kAssets), eng::kDefaultPreloadMode,
      [](sdl::SdlAudio* audio, eng::Fonts* fonts) {
        return std::make_unique<web::PageDecoder>(audio, fonts);
      });
  game->sdl_game->configure(options);
  if (!game->runner.open(options)) {
    // No engine is built: the page's later calls (a package arriving, say) find the game ended.
    game->ended = true;
    web::page_failed(game->runner.error());
    return 1;
  }
  auto shell = std::make_unique<web::WebShell>([] { game->runner.request_quit(); });
  game->shell = shell.get();
  game->sdl_game->build(std::move(shell), std::make_unique<eng::StreamTrace>(stdout),
                        game->runner.pixels());
  // The browser calls the frame step at its display rate; main returns and the page runs on.
  emscripten_set_main_loop(run_frame, 0, false);
  return 0;
}
