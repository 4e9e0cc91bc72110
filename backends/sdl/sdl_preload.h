// The SDL backend's decoders for the preloader: pictures through SDL_image into RGBA pixels,
// effects into the SdlAudio cache. Both run on the preload thread; SDL_image is set up for PNG
// here, on the frame thread, so the two threads never race to initialise it.
// Depends on: SDL2_image, the painter's decoder, the SDL audio backend, engine/runtime/preload.h.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/preload.h"

namespace sdl {

class SdlAudio;

class SdlPreloadDecoder : public eng::PreloadDecoder {
 public:
  // `audio` may be null (effects are then not decoded ahead); it must outlive the preloader.
  explicit SdlPreloadDecoder(SdlAudio* audio);
  std::optional<eng::Image> decode_picture(const std::string& native_path) override;
  void decode_sound(const std::string& native_path) override;

 private:
  SdlAudio* audio_ = nullptr;
};

}  // namespace sdl
