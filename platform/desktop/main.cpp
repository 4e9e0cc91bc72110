// The desktop game: `glamberly [--assets DIR] [--frame-log FILE] [--preload thread|idle|off]
// [--window WxH]`. Opens the window (576x768 screen units unless --window says otherwise: a window
// of more than 1.25 pixels a design point, 960x1280 and up, draws the 2x pictures), builds the
// engine over the SDL backend (folder files, SDL_mixer audio, SDL_image pictures, SDL_ttf fonts,
// the desktop shell as host, the console as trace), launches the game and runs it until the window
// closes. Without --assets it plays from the build's asset folder, or from a `resources` folder
// next to the executable when the game was moved. Pictures, sounds and lines of text are decoded
// ahead (--preload): on a worker thread by default, in the frame loop's idle time with `idle` (the
// form the web build takes), or not at all with `off`. The main menu's pictures are decoded while
// the window opens; the rest follow in the background.
// --frame-log writes one line a presented frame (backends/sdl/frame_log.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "backends/sdl/console_trace.h"
#include "backends/sdl/desktop_runner.h"
#include "engine/base/geometry.h"
#include "engine/runtime/preload.h"
#include "platform/sdl_game/sdl_game.h"

namespace {

constexpr const char* kUsage =
    "usage: glamberly [--assets DIR] [--frame-log FILE] [--preload thread|idle|off] [--window "
    "WxH]\n";

std::string default_asset_dir(const char* argv0) {
  std::error_code ec;
  if (std::filesystem::is_directory(GLAMBERLY_ASSET_DIR, ec)) return GLAMBERLY_ASSET_DIR;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return (exe.parent_path() / "resources").string();
}

}  // namespace

int main(int argc, char** argv) {
  sdl::DesktopOptions options;  // its clock starts now, for the cold-start figure
  std::string assets;
  std::string preload = eng::kDefaultPreloadMode == eng::Preloader::Mode::idle ? "idle" : "thread";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      assets = argv[++i];
    } else if (std::strcmp(argv[i], "--frame-log") == 0 && i + 1 < argc) {
      options.frame_log = argv[++i];
    } else if (std::strcmp(argv[i], "--preload") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "thread") == 0 || std::strcmp(argv[i + 1], "idle") == 0 ||
                std::strcmp(argv[i + 1], "off") == 0)) {
      preload = argv[++i];
    } else if (const std::optional<eng::Size> window =
                   std::strcmp(argv[i], "--window") == 0 && i + 1 < argc
                       ? eng::parse_window_size(argv[i + 1])
                       : std::nullopt) {
      options.width = static_cast<int>(window->width);
      options.height = static_cast<int>(window->height);
      ++i;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (assets.empty()) assets = default_asset_dir(argv[0]);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    std::fprintf(stderr, "glamberly: no asset folder at %s; pictures and sounds will be missing\n",
                 assets.c_str());
  }

  // The runner outlives the game: the engine's host shows its toasts in the window.
  sdl::DesktopRunner runner;
  SdlGame game(assets, preload == "off"    ? std::nullopt
                       : preload == "idle" ? std::optional(eng::Preloader::Mode::idle)
                                           : std::optional(eng::Preloader::Mode::worker));
  options.toast_font = game.font_path();
  game.configure(options);
  if (!runner.open(options)) {
    std::fprintf(stderr, "glamberly: %s\n", runner.error().c_str());
    return 1;
  }
  game.start(runner.make_host(), std::make_unique<sdl::ConsoleTrace>(), runner.pixels());
  return runner.run(game.app());
}
