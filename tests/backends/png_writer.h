// Writes small RGBA pictures as PNG bytes (one IDAT chunk, no filtering), so the renderer tests
// can hand the texture cache real picture files with exact, partly transparent pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/image.h"

namespace testpng {

std::vector<std::uint8_t> encode(const eng::Image& image);

}  // namespace testpng
