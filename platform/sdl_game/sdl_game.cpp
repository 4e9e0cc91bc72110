// The game composed over the SDL backend; see sdl_game.h.
#include "platform/sdl_game/sdl_game.h"

#include <utility>
#include <vector>

#include "app/screen_assets.h"
#include "backends/files/directory_files.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_preload.h"
#include "backends/sdl/ttf_fonts.h"
#include "engine/base/random.h"
#include "engine/runtime/engine.h"

namespace {
constexpr const char* kFont = "Marker_Felt.ttf";
}  // namespace

SdlGame::SdlGame(const std::string& asset_folder, std::optional<eng::Preloader::Mode> preload)
    : files_(std::make_unique<eng::DirectoryFiles>(asset_folder)),
      audio_(std::make_unique<sdl::SdlAudio>()),
      fonts_(std::make_unique<sdl::TtfFonts>()) {
  if (!preload) return;
  preloader_ = std::make_unique<eng::Preloader>(
      std::make_unique<sdl::SdlPreloadDecoder>(audio_.get(), fonts_.get()), *preload);
  std::vector<eng::PreloadJob> jobs;
  for (const std::string& picture : wish_for(all_screen_assets().front()->screen).pictures) {
    jobs.push_back({eng::PreloadJob::Kind::picture, picture, files_->native_path(picture)});
  }
  preloader_->want(std::move(jobs));
  if (preloader_->mode() == eng::Preloader::Mode::idle) preloader_->finish();
}

SdlGame::~SdlGame() {
  preloader_.reset();
  engine_.reset();
}

void SdlGame::configure(sdl::DesktopOptions& options) {
  options.audio = audio_.get();
  if (!preloader_) return;
  options.preloader = preloader_.get();
  options.wish = [](const std::string& scene) { return wish_for(scene); };
}

std::string SdlGame::font_path() const { return files_->native_path(kFont); }

void SdlGame::start(std::unique_ptr<eng::HostCalls> host, std::unique_ptr<eng::TraceSink> trace,
                    eng::Size window_pixels) {
  eng::Services services;
  services.files = std::move(files_);
  services.audio = std::move(audio_);
  services.host = std::move(host);
  services.fonts = std::move(fonts_);
  services.images = std::make_unique<sdl::SdlImages>();
  services.random = eng::make_system_random();
  services.trace = std::move(trace);
  services.window_pixels = window_pixels;
  engine_ = std::make_unique<eng::Engine>(std::move(services));
  // The main menu finds its pictures decoded and is built without reading them again.
  if (preloader_) {
    preloader_->finish();
    preloader_->collect(engine_->textures());
  }
  app_.launched();
}
