// The game composed over the SDL backend: the one composition of the desktop game and the web
// page. It builds the services both share (asset files from a folder, SDL_mixer audio, SDL_ttf
// fonts, SDL_image pictures) and the preloader, which starts on the main menu's pictures at once
// so that they decode while the window opens (without a worker, before it opens). start() builds
// the engine over them with the platform's host and trace, collects the main menu's pictures and
// launches the game. The platform keeps its window runner alive for longer than this object.
// Depends on: the game (its application and screen assets), the SDL backend, the folder files
// and the engine.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/game_application.h"
#include "backends/sdl/desktop_runner.h"
#include "engine/base/geometry.h"
#include "engine/runtime/preload.h"
#include "engine/services/host.h"
#include "engine/services/trace.h"

namespace eng {
class DirectoryFiles;
class Engine;
}  // namespace eng

namespace sdl {
class SdlAudio;
class TtfFonts;
}  // namespace sdl

class SdlGame {
 public:
  // `preload`: how pictures, sounds and lines are decoded ahead; nothing decodes ahead without.
  SdlGame(const std::string& asset_folder, std::optional<eng::Preloader::Mode> preload);
  ~SdlGame();  // the preloader stops first: it decodes into the audio and fonts
  SdlGame(const SdlGame&) = delete;
  SdlGame& operator=(const SdlGame&) = delete;

  // The runner's part of the composition: the audio whose decoding it measures.
  void configure(sdl::DesktopOptions& options);
  // Where the toasts' font is (the game's own font).
  std::string font_path() const;
  // Builds the engine and launches the game; the window is open by now.
  void start(std::unique_ptr<eng::HostCalls> host, std::unique_ptr<eng::TraceSink> trace,
             eng::Size window_pixels);
  GameApplication& app() { return app_; }

 private:
  // Made before the engine and given to it by start() (the preloader too, once the main menu's
  // pictures are in).
  std::unique_ptr<eng::DirectoryFiles> files_;
  std::unique_ptr<sdl::SdlAudio> audio_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  std::unique_ptr<eng::Preloader> preloader_;
  std::unique_ptr<eng::Engine> engine_;
  GameApplication app_;
};
