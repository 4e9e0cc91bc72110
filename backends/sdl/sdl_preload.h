// The SDL backend's decoders for the preloader: pictures (their bytes read by the preloader
// through the Files service and its size bound) through SDL_image into RGBA pixels,
// effects into the SdlAudio cache, lines of text through the game's font service (the one the
// engine is given, which guards itself: TtfFonts). All run on the preload thread; SDL_image is
// set up for PNG here, on the frame thread, so the two threads never race to initialise it.
// Depends on: SDL2_image, the painter's decoder, the SDL audio backend, engine/runtime/preload.h
// and engine/services/fonts.h.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/preload.h"
#include "engine/services/fonts.h"

namespace sdl {

class SdlAudio;

class SdlPreloadDecoder : public eng::PreloadDecoder {
 public:
  // `audio` and `fonts` may be null (effects or lines are then not made ahead); they must
  // outlive the preloader.
  SdlPreloadDecoder(SdlAudio* audio, eng::Fonts* fonts);
  std::optional<eng::Image> decode_picture(const std::string& file,
                                           const std::vector<std::uint8_t>& bytes) override;
  void decode_sound(const std::string& native_path) override;
  std::optional<eng::Image> render_line(const std::string& font_native_path, int point_size,
                                        const std::string& text) override;

 private:
  SdlAudio* audio_ = nullptr;
  eng::Fonts* fonts_ = nullptr;
};

}  // namespace sdl
