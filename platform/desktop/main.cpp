// The desktop game: `glamberly [--assets DIR]`.
// Opens the window, builds the engine over the SDL backend (folder files, SDL_mixer audio,
// SDL_ttf fonts, the desktop shell as host, the console as trace), launches the game and runs it
// until the window closes. Without --assets it plays from the build's asset folder, or from a
// `resources` folder next to the executable when the game was moved.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_application.h"
#include "backends/files/directory_files.h"
#include "backends/sdl/console_trace.h"
#include "backends/sdl/desktop_runner.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"

namespace {

constexpr const char* kUsage = "usage: glamberly [--assets DIR]\n";
constexpr const char* kFont = "Marker_Felt.ttf";

std::string default_asset_dir(const char* argv0) {
  std::error_code ec;
  if (std::filesystem::is_directory(GLAMBERLY_ASSET_DIR, ec)) return GLAMBERLY_ASSET_DIR;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return (exe.parent_path() / "resources").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      assets = argv[++i];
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

  auto files = std::make_unique<eng::DirectoryFiles>(assets);
  sdl::DesktopOptions options;
  options.toast_font = files->native_path(kFont);
  // The runner outlives the engine: the engine's host shows its toasts.
  sdl::DesktopRunner runner;
  if (!runner.open(options)) {
    std::fprintf(stderr, "glamberly: %s\n", runner.error().c_str());
    return 1;
  }

  eng::Services services;
  services.files = std::move(files);
  services.audio = std::make_unique<sdl::SdlAudio>();
  services.host = runner.make_host();
  services.fonts = std::make_unique<sdl::TtfFonts>();
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_system_random();
  services.trace = std::make_unique<sdl::ConsoleTrace>();
  services.window_pixels = runner.pixels();
  eng::Engine engine(std::move(services));

  GameApplication app;
  app.launched();
  return runner.run(app);
}
