// Fuzzes the PNG header reader (the texture cache's size check) and, for what it accepts, the
// headless backend's libpng decoder: no input may crash, and an accepted size is within the cap.
#include <cstdint>
#include <cstdlib>

#include "backends/headless/headless.h"
#include "engine/runtime/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto png = eng::read_png_size(data, size);
  if (!png) return 0;
  if (png->width < 1 || png->height < 1 || png->width > eng::kLargestImageSide ||
      png->height > eng::kLargestImageSide)
    std::abort();
  eng::PngImages decoder;
  if (auto image = decoder.decode(data, size)) {
    if (image->width != png->width || image->height != png->height) std::abort();
  }
  return 0;
}
