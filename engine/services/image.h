// Pixel images in memory: straight-alpha RGBA, rows top to bottom.
// Produced by font rendering and by embedded particle textures; consumed by renderers.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace eng
