// The image service over SDL_image: decodes PNG pictures (embedded particle textures) into
// straight-alpha RGBA, after the header checks of engine/runtime/png.h, so a file that claims a
// huge size is refused before SDL_image allocates for it.
// Depends on: SDL2 and SDL2_image (through the painter's decoder), engine/services/image.h.
#pragma once

#include "engine/services/image.h"

namespace sdl {

class SdlImages : public eng::ImageDecoder {
 public:
  std::optional<eng::Image> decode(const std::uint8_t* data, std::size_t size) override;
};

}  // namespace sdl
