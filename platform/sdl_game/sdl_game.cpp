// The game composed over the SDL backend; see sdl_game.h.
#include "platform/sdl_game/sdl_game.h"

#include <algorithm>
#include <utility>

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

// The pictures only, as they are what the first frame waits for; the main menu's sounds and
// lines follow when it starts running.
eng::PreloadWish launch_pictures() {
  eng::PreloadWish pictures;
  pictures.pictures = wish_for(all_screen_assets().front()->screen).pictures;
  return pictures;
}
}  // namespace

SdlGame::SdlGame(std::unique_ptr<eng::Files> files, std::optional<eng::Preloader::Mode> preload,
                 const MakeDecoder& decoder)
    : files_(std::move(files)),
      audio_(std::make_unique<sdl::SdlAudio>()),
      fonts_(std::make_unique<sdl::TtfFonts>()) {
  if (!preload) return;
  preloader_ = std::make_unique<eng::Preloader>(
      decoder ? decoder(audio_.get(), fonts_.get())
              : std::make_unique<sdl::SdlPreloadDecoder>(audio_.get(), fonts_.get()),
      *files_, *preload);
  preloader_->ask(launch_pictures(), nullptr);
}

SdlGame::SdlGame(const std::string& asset_folder, std::optional<eng::Preloader::Mode> preload)
    : SdlGame(std::make_unique<eng::DirectoryFiles>(asset_folder), preload) {}

SdlGame::~SdlGame() {
  preloader_.reset();  // the engine stops its own first
  engine_.reset();
}

void SdlGame::configure(sdl::DesktopOptions& options) { options.audio = audio_.get(); }

std::string SdlGame::font_path() const { return files_->native_path(kFont); }

void SdlGame::start(std::unique_ptr<eng::HostCalls> host, std::unique_ptr<eng::TraceSink> trace,
                    eng::Size window_pixels) {
  build(std::move(host), std::move(trace), window_pixels);
  launch();
}

void SdlGame::build(std::unique_ptr<eng::HostCalls> host, std::unique_ptr<eng::TraceSink> trace,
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
  // The window's size is known now: at a high content scale the launch pictures not decoded yet
  // are asked for from their twins, and those decoded at 1x get their twins asked for as well.
  const eng::Size design = GameApplication::kDesignSize;
  eng::TextureCache& textures = engine_->textures();
  textures.set_content_scale(
      std::min(window_pixels.width / design.width, window_pixels.height / design.height));
  if (preloader_ && textures.high_density()) {
    preloader_->collect(textures);
    preloader_->ask(launch_pictures(), &textures);
  }
}

bool SdlGame::launch(std::optional<std::chrono::milliseconds> slice) {
  if (launched_) return true;
  // The main menu finds its pictures decoded and is built without reading them again.
  if (preloader_) {
    if (slice && preloader_->mode() == eng::Preloader::Mode::idle) {
      const auto end = std::chrono::steady_clock::now() + *slice;
      while (preloader_->work_one()) {
        if (std::chrono::steady_clock::now() >= end && preloader_->pending() > 0) return false;
      }
    }
    preloader_->finish();
    preloader_->collect(engine_->textures());
    engine_->set_preloader(std::move(preloader_));
  }
  app_.launched();
  launched_ = true;
  return true;
}
