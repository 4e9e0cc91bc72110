// Fuzzes the embedded particle texture path: the input is what a description's textureImageData
// holds once base64 is undone (a gzip'd or plain PNG), decoded by both image services, libpng's
// (headless) and SDL_image's (desktop). Whatever comes back must be a whole picture within the cap.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "backends/headless/headless.h"
#include "backends/sdl/sdl_images.h"
#include "engine/scene/particles.h"
#include "tests/support/png_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = testpng::base64(std::vector<std::uint8_t>(data, data + size));
  eng::PngImages headless;
  sdl::SdlImages desktop;
  for (eng::ImageDecoder* decoder :
       {static_cast<eng::ImageDecoder*>(&headless), static_cast<eng::ImageDecoder*>(&desktop)}) {
    auto image = eng::decode_embedded_texture(text, *decoder);
    if (!image) continue;
    if (image->width > eng::kLargestImageSide || image->height > eng::kLargestImageSide ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
      std::abort();
  }
  return 0;
}
