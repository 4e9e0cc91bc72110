// The PNG header reader of the texture cache: a picture's size without decoding its pixels (the
// headless backend never decodes), and the check that a file is worth handing to a decoder.
// Decoding itself is the image service's (engine/services/image.h).
// Depends on: the standard library; png.cpp on engine/services/image.h (the size cap).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

struct PngSize {
  int width = 0;
  int height = 0;
};

// The picture's size when `data` is a plausible whole PNG file: the signature; an IHDR chunk
// first, with a valid bit depth and colour type and a size of at most kLargestImageSide either
// way; a chain of chunks that ends with IEND inside the data; and enough IDAT data that, at
// deflate's best ratio, it could fill the declared size. Nothing when any of that fails, so a
// tiny file cannot make anyone allocate for a huge picture.
std::optional<PngSize> read_png_size(const std::uint8_t* data, std::size_t size);

}  // namespace eng
