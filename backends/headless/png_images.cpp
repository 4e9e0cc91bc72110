// Picture decoding for the headless backend, through libpng's simplified reading interface.
#include <png.h>

#include "backends/headless/headless.h"
#include "engine/runtime/png.h"

namespace eng {

std::optional<Image> PngImages::decode(const std::uint8_t* data, std::size_t size) {
  // The header checks come first: libpng would allocate for whatever size the header claims.
  if (!read_png_size(data, size)) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace eng
