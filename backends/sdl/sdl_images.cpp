// The image service over SDL_image; see sdl_images.h.
#include "backends/sdl/sdl_images.h"

#include "backends/sdl/painter.h"

namespace sdl {

std::optional<eng::Image> SdlImages::decode(const std::uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  SurfacePtr surface = decode_to_surface(std::vector<std::uint8_t>(data, data + size));
  if (!surface) return std::nullopt;
  return image_from_surface(surface.get());
}

}  // namespace sdl
