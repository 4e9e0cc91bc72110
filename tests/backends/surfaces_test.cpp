// Pictures between SDL and the engine: a surface with no pixels converts to an empty picture
// without touching memory, and PNG bytes whose header claims more than any renderer takes (or
// than the data could hold) are refused before SDL_image allocates for them.
#include <gtest/gtest.h>

#include "backends/sdl/painter.h"
#include "backends/sdl/sdl_images.h"
#include "tests/support/png_bytes.h"

namespace {

TEST(SdlPictures, ASurfaceWithNoPixelsIsAnEmptyPicture) {
  for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface) << SDL_GetError();
    const auto image = sdl::image_from_surface(surface.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    EXPECT_TRUE(image->rgba.empty());
  }
}

TEST(SdlPictures, DecodingRefusesHeadersThatClaimTooMuch) {
  const std::vector<std::uint8_t> small = testpng::make_png(3, 2, true, 0x11223344);
  std::vector<std::uint8_t> huge = small;
  for (int i : {16, 17, 20, 21}) huge[i] = 0x40;  // 16448 x 16448 in a few dozen bytes
  EXPECT_TRUE(sdl::decode_to_surface(small));
  EXPECT_FALSE(sdl::decode_to_surface(huge));
  EXPECT_FALSE(sdl::decode_to_surface({}));

  sdl::SdlImages images;
  const auto image = images.decode(small.data(), small.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba[0], 0x11);
  EXPECT_EQ(image->rgba[3], 0x44);
  EXPECT_FALSE(images.decode(huge.data(), huge.size()));
  EXPECT_FALSE(images.decode(nullptr, 0));
}

}  // namespace
