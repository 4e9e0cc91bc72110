// The image service over SDL_image; see sdl_images.h.
#include "backends/sdl/sdl_images.h"

#include <vector>

#include "backends/sdl/sdl_renderer.h"

namespace sdl {

std::optional<eng::Image> SdlImages::decode(const std::uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  return decode_image(std::vector<std::uint8_t>(data, data + size));
}

}  // namespace sdl
