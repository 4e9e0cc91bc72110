// Test pictures for the renderers; see pictures.h.
#include "tests/backends/pictures.h"

#include <cstddef>

namespace testpic {

eng::Image coordinate_picture(int width, int height) {
  eng::Image image;
  image.width = width;
  image.height = height;
  image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(image.rgba.end(),
                        {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
                         static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4)), 255});
    }
  }
  return image;
}

}  // namespace testpic
