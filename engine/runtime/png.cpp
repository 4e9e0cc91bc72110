// PNG size reading and a small decoder: chunk walk, zlib inflate of the IDAT stream, the five
// row filters, conversion to RGBA.
#include "engine/runtime/png.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

struct Chunk {
  const std::uint8_t* type;
  const std::uint8_t* data;
  std::uint32_t length;
};

// Calls `fn` for each chunk; false when the chain runs past the data or has no IEND.
template <class Fn>
bool walk_chunks(const std::uint8_t* data, std::size_t size, Fn&& fn) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  std::size_t at = 8;
  while (size - at >= 12) {
    std::uint32_t length = be32(data + at);
    if (length > size - at - 12) return false;
    Chunk c{data + at + 4, data + at + 8, length};
    if (!fn(c)) return false;
    at += 12 + std::size_t{length};
    if (std::memcmp(c.type, "IEND", 4) == 0) return true;
  }
  return false;
}

std::uint8_t paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  if (pb <= pc) return static_cast<std::uint8_t>(b);
  return static_cast<std::uint8_t>(c);
}

bool unfilter(std::uint8_t* raw, std::size_t stride, int height, int bpp) {
  std::uint8_t* prev = nullptr;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raw + static_cast<std::size_t>(y) * (stride + 1);
    std::uint8_t filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      int a = i >= static_cast<std::size_t>(bpp) ? px[i - bpp] : 0;
      int b = prev ? prev[i] : 0;
      int c = (prev && i >= static_cast<std::size_t>(bpp)) ? prev[i - bpp] : 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          px[i] = static_cast<std::uint8_t>(px[i] + a);
          break;
        case 2:
          px[i] = static_cast<std::uint8_t>(px[i] + b);
          break;
        case 3:
          px[i] = static_cast<std::uint8_t>(px[i] + ((a + b) >> 1));
          break;
        case 4:
          px[i] = static_cast<std::uint8_t>(px[i] + paeth(a, b, c));
          break;
        default:
          return false;
      }
    }
    prev = px;
  }
  return true;
}

}  // namespace

std::optional<PngSize> read_png_size(const std::uint8_t* data, std::size_t size) {
  PngSize out;
  bool first = true;
  bool ok = walk_chunks(data, size, [&](const Chunk& c) {
    if (first) {
      first = false;
      if (std::memcmp(c.type, "IHDR", 4) != 0 || c.length != 13) return false;
      std::uint32_t w = be32(c.data), h = be32(c.data + 4);
      if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
    }
    return true;
  });
  if (!ok || first) return std::nullopt;
  return out;
}

std::optional<Image> decode_png(const std::uint8_t* data, std::size_t size) {
  auto dims = read_png_size(data, size);
  if (!dims) return std::nullopt;
  int depth = 0, color = 0, interlace = 0;
  std::vector<std::uint8_t> idat, palette, trns;
  walk_chunks(data, size, [&](const Chunk& c) {
    if (std::memcmp(c.type, "IHDR", 4) == 0) {
      depth = c.data[8];
      color = c.data[9];
      interlace = c.data[12];
    } else if (std::memcmp(c.type, "PLTE", 4) == 0) {
      palette.assign(c.data, c.data + c.length);
    } else if (std::memcmp(c.type, "tRNS", 4) == 0) {
      trns.assign(c.data, c.data + c.length);
    } else if (std::memcmp(c.type, "IDAT", 4) == 0) {
      idat.insert(idat.end(), c.data, c.data + c.length);
    }
    return true;
  });
  if (interlace != 0) return std::nullopt;
  int channels = 0;
  switch (color) {
    case 0:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 3:
      channels = 1;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return std::nullopt;
  }
  if (!(depth == 8 || (depth == 16 && color != 3))) return std::nullopt;
  if (color == 3 && palette.size() < 3) return std::nullopt;

  const int w = dims->width, h = dims->height;
  const int bpp = channels * depth / 8;
  const std::size_t stride = static_cast<std::size_t>(w) * bpp;
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(h));
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  if (!unfilter(raw.data(), stride, h, bpp)) return std::nullopt;

  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  const int step = depth / 8;  // 16-bit samples keep their high byte
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
    std::uint8_t* out = img.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, out += 4) {
      const std::uint8_t* s = row + static_cast<std::size_t>(x) * bpp;
      auto sample = [&](int i) { return s[i * step]; };
      switch (color) {
        case 0:
          out[0] = out[1] = out[2] = sample(0), out[3] = 255;
          break;
        case 4:
          out[0] = out[1] = out[2] = sample(0), out[3] = sample(1);
          break;
        case 2:
          out[0] = sample(0), out[1] = sample(1), out[2] = sample(2), out[3] = 255;
          break;
        case 6:
          out[0] = sample(0), out[1] = sample(1), out[2] = sample(2), out[3] = sample(3);
          break;
        case 3: {
          std::size_t i = s[0];
          if (i * 3 + 2 >= palette.size()) return std::nullopt;
          out[0] = palette[i * 3], out[1] = palette[i * 3 + 1], out[2] = palette[i * 3 + 2];
          out[3] = i < trns.size() ? trns[i] : 255;
          break;
        }
      }
    }
  }
  return img;
}

}  // namespace eng
