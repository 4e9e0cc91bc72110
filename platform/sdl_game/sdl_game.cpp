// The game composed over the SDL backend; see sdl_game.h.
#include "platform/sdl_game/sdl_game.h"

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
  // The pictures only, as they are what the first frame waits for; the main menu's sounds and
  // lines follow when it starts running.
  eng::PreloadWish pictures;
  pictures.pictures = wish_for(all_screen_assets().front()->screen).pictures;
  preloader_->ask(pictures, nullptr);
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
