// The game composed over the SDL backend: the one composition of the desktop game and the web
// page. It builds the services both share (asset files from a folder, SDL_mixer audio, SDL_ttf
// fonts, SDL_image pictures) and the preloader, which starts on the main menu's pictures at once
// so that they decode while the window opens (without a worker, at the launch). start() builds
// the engine over them with the platform's host and trace, collects the main menu's pictures and
// launches the game; a platform whose frames must stay short (the web page) builds and then
// launches a slice of decoding a frame. A platform may bring its own asset files (the page's,
// which arrive in the background) and its own picture decoder (the page's browser decodes the
// main menu's pictures). The platform keeps its window runner alive for longer than this object.
// Depends on: the game (its application and screen assets), the SDL backend, the folder files
// and the engine.
#pragma once

#include <chrono>
#include <functional>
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
class Engine;
class Files;
class Fonts;
}  // namespace eng

namespace sdl {
class SdlAudio;
class TtfFonts;
}  // namespace sdl

class SdlGame {
 public:
  // The preloader's decoders over the SDL audio and fonts.
  using MakeDecoder =
      std::function<std::unique_ptr<eng::PreloadDecoder>(sdl::SdlAudio*, eng::Fonts*)>;
  // `preload`: how pictures, sounds and lines are decoded ahead; nothing decodes ahead without.
  // `decoder`: none, the SDL backend's own.
  SdlGame(std::unique_ptr<eng::Files> files, std::optional<eng::Preloader::Mode> preload,
          const MakeDecoder& decoder = {});
  // The assets in a folder, as they are.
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
  // start() in steps: build() once, then launch() until it is true. Each launch() decodes the
  // main menu's pictures for at most `slice` (all that is left without one, or with a worker),
  // then, once they are all in, launches the game.
  void build(std::unique_ptr<eng::HostCalls> host, std::unique_ptr<eng::TraceSink> trace,
             eng::Size window_pixels);
  bool launch(std::optional<std::chrono::milliseconds> slice = std::nullopt);
  GameApplication& app() { return app_; }

 private:
  // Made before the engine and given to it by start() (the preloader too, once the main menu's
  // pictures are in).
  std::unique_ptr<eng::Files> files_;
  std::unique_ptr<sdl::SdlAudio> audio_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  std::unique_ptr<eng::Preloader> preloader_;
  std::unique_ptr<eng::Engine> engine_;
  GameApplication app_;
  bool launched_ = false;
};
