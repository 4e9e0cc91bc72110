// Pixel images in memory (straight-alpha RGBA, rows top to bottom) and the image service that
// decodes picture files into them: the platform's image library, so the engine keeps no codec.
// Produced by font rendering and by embedded particle textures; consumed by renderers.
// Depends on: the standard library only; implemented in backends/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// The largest width or height of any picture the game takes, from a file, a font or a particle
// description: the size every renderer accepts as a texture, and four times the design area's
// height. A header that claims more is refused before anything is allocated for it.
inline constexpr int kLargestImageSide = 4096;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// True when the sizes are not negative and the pixels fill them exactly (an empty image too).
inline bool pixels_fit_size(const Image& image) {
  return image.width >= 0 && image.height >= 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // The picture encoded in `data` (a PNG at least), or nothing when it is not one, is damaged, or
  // is wider or taller than kLargestImageSide.
  virtual std::optional<Image> decode(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace eng
