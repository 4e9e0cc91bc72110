// Test pictures for the renderers: one whose every texel names itself, so a frame shows which
// texel landed on each pixel.
#pragma once

#include <cstdint>

#include "engine/services/image.h"

namespace testpic {

// Red and green hold the low bits of a texel's x and y, blue their high bits; opaque.
eng::Image coordinate_picture(int width, int height);

struct Texel {
  int x = 0, y = 0;
};

// The texel of a coordinate picture that has the colour (r, g, b).
inline Texel texel_named_by(int r, int g, int b) {
  return {r | ((b & 15) << 8), g | ((b >> 4) << 8)};
}

}  // namespace testpic
