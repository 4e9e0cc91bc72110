// PNG header reading: the chunk walk, IHDR checks, and the bound on how far IDAT data can expand.
#include "engine/runtime/png.h"

#include <cstring>

#include "engine/services/image.h"

namespace eng {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate cannot expand its input more than about 1032 times (258-byte matches coded in two bits).
constexpr std::uint64_t kMostInflation = 1032;

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Bits a pixel takes for a valid (colour type, bit depth) pair, or 0 for an invalid one.
int bits_per_pixel(int color, int depth) {
  const bool small_depth = depth == 1 || depth == 2 || depth == 4;
  switch (color) {
    case 0:  // grey
      return small_depth || depth == 8 || depth == 16 ? depth : 0;
    case 3:  // palette
      return small_depth || depth == 8 ? depth : 0;
    case 2:  // RGB
    case 4:  // grey + alpha
    case 6:  // RGBA
      if (depth != 8 && depth != 16) return 0;
      return depth * (color == 2 ? 3 : color == 4 ? 2 : 4);
    default:
      return 0;
  }
}

}  // namespace

std::optional<PngSize> read_png_size(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
  PngSize out;
  std::uint64_t pixel_bits = 0;  // of the whole picture, once IHDR is read
  std::uint64_t idat_bytes = 0;
  std::size_t at = 8;
  while (size - at >= 12) {
    const std::uint32_t length = be32(data + at);
    if (length > size - at - 12) return std::nullopt;
    const std::uint8_t* type = data + at + 4;
    const std::uint8_t* body = data + at + 8;
    if (at == 8) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return std::nullopt;
      const std::uint32_t w = be32(body), h = be32(body + 4);
      const int bits = bits_per_pixel(body[9], body[8]);
      if (w == 0 || h == 0 || w > kLargestImageSide || h > kLargestImageSide || bits == 0)
        return std::nullopt;
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
      pixel_bits = std::uint64_t{w} * h * static_cast<std::uint64_t>(bits);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      idat_bytes += length;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (idat_bytes * kMostInflation < pixel_bits / 8) return std::nullopt;
      return out;
    }
    at += 12 + std::size_t{length};
  }
  return std::nullopt;
}

}  // namespace eng
