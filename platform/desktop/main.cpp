// The desktop game: `glamberly [--assets DIR] [--frame-log FILE] [--preload thread|idle|off]`.
// Opens the window, builds the engine over the SDL backend (folder files, SDL_mixer audio,
// SDL_image pictures, SDL_ttf fonts, the desktop shell as host, the console as trace), launches
// the game and runs it until the window closes. Without --assets it plays from the build's asset
// folder, or from a `resources` folder next to the executable when the game was moved. Pictures,
// sounds and lines of text are decoded ahead (--preload): on a worker thread by default, in the
// frame loop's idle time with `idle` (the form the web build takes), or not at all with `off`. The
// main menu's pictures are decoded while the window opens; the rest follow in the background.
// --frame-log writes one line a presented frame (backends/sdl/frame_log.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/game_application.h"
#include "app/screen_assets.h"
#include "backends/files/directory_files.h"
#include "backends/sdl/console_trace.h"
#include "backends/sdl/desktop_runner.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_preload.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/preload.h"

namespace {

constexpr const char* kUsage =
    "usage: glamberly [--assets DIR] [--frame-log FILE] [--preload thread|idle|off]\n";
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
  options.toast_font = files->native_path(kFont);
  // Audio and fonts open first so that the preloader can decode effects and render lines from the
  // start (the engine is given both later); the main menu's pictures decode while SDL opens the
  // window.
  auto audio = std::make_unique<sdl::SdlAudio>();
  auto fonts = std::make_unique<sdl::TtfFonts>();
  std::unique_ptr<eng::Preloader> preloader;
  if (preload != "off") {
    preloader = std::make_unique<eng::Preloader>(
        std::make_unique<sdl::SdlPreloadDecoder>(audio.get(), fonts.get()),
        preload == "idle" ? eng::Preloader::Mode::idle : eng::Preloader::Mode::worker);
    std::vector<eng::PreloadJob> jobs;
    for (const std::string& picture : wish_for("HelloWorld").pictures) {
      jobs.push_back({eng::PreloadJob::Kind::picture, picture, files->native_path(picture)});
    }
    preloader->want(std::move(jobs));
    // Without a worker the main menu decodes here, before the window opens.
    if (preloader->mode() == eng::Preloader::Mode::idle) preloader->finish();
    options.preloader = preloader.get();
    options.wish = [](const std::string& scene) { return wish_for(scene); };
  }
  options.audio = audio.get();
  // The runner outlives the engine: the engine's host shows its toasts.
  sdl::DesktopRunner runner;
  if (!runner.open(options)) {
    std::fprintf(stderr, "glamberly: %s\n", runner.error().c_str());
    return 1;
  }

  eng::Services services;
  services.files = std::move(files);
  services.audio = std::move(audio);
  services.host = runner.make_host();
  services.fonts = std::move(fonts);
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_system_random();
  services.trace = std::make_unique<sdl::ConsoleTrace>();
  services.window_pixels = runner.pixels();
  eng::Engine engine(std::move(services));

  // The main menu finds its pictures decoded and is built without reading them again.
  if (preloader) {
    preloader->finish();
    preloader->collect(engine.textures());
  }
  GameApplication app;
  app.launched();
  const int status = runner.run(app);
  preloader.reset();  // its worker may be decoding into the engine's audio or fonts
  return status;
}
