// PNG helpers of the texture cache: the size from the header (with a check that the file is
// complete), and a small decoder for 8-bit non-interlaced pictures (embedded particle textures).
// Depends on zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/image.h"

namespace eng {

struct PngSize {
  int width = 0;
  int height = 0;
};

// The picture's size when `data` is a whole PNG file: the signature, an IHDR chunk first, and a
// chain of chunks that ends with IEND inside the data. Nothing when any of that is missing.
std::optional<PngSize> read_png_size(const std::uint8_t* data, std::size_t size);

// Decodes a PNG into straight-alpha RGBA: bit depth 8 (16 for grey/truecolour, reduced to 8),
// colour types grey, grey+alpha, RGB, RGBA and palette (with tRNS), non-interlaced.
// Nothing for any other kind of file.
std::optional<Image> decode_png(const std::uint8_t* data, std::size_t size);

}  // namespace eng
