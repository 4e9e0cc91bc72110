// The texture cache: files read once, sizes from the PNG header, missing and damaged files
// reported once and replaced by a placeholder; the header checks that keep a tiny file from
// claiming a huge picture; the headless backend's decoder.
#include "engine/runtime/textures.h"

#include <filesystem>

#include "engine/runtime/png.h"
#include "engine/scene/sprite.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using TexturesTest = EngineTest;

TEST_F(TexturesTest, FileIsReadOnceAndSizedFromItsHeader) {
  write_file("girl.png", make_png(123, 45));
  const Texture& t = eng->textures().get("girl.png");
  const Texture& again = eng->textures().get("girl.png");
  EXPECT_EQ(&t, &again);
  EXPECT_EQ(files->reads(), 1);
  EXPECT_EQ(t.width, 123);
  EXPECT_EQ(t.height, 45);
  EXPECT_FALSE(t.placeholder);
  EXPECT_EQ(eng->textures().find(t.id), &t);
  EXPECT_EQ(t.state, Texture::State::named);
  EXPECT_TRUE(lines_of("error").empty());
}

TEST_F(TexturesTest, MissingOrDamagedPicturesGiveOneErrorAndAPlaceholder) {
  std::vector<std::uint8_t> cut = make_png(30, 30, /*complete=*/false);
  write_file("cut.png", cut);
  std::vector<std::uint8_t> short_chunk = make_png(30, 30);
  short_chunk.resize(short_chunk.size() - 20);
  write_file("short.png", short_chunk);
  write_file("text.png", std::string("not a picture"));
  Layer* layer = run_layer();
  for (const char* name : {"missing.png", "cut.png", "short.png", "text.png"}) {
    SCOPED_TRACE(name);
    Sprite* s = layer->add_child(Sprite::create(name));
    layer->add_child(Sprite::create(name));
    EXPECT_TRUE(s->texture().placeholder);
    EXPECT_EQ(s->content_size(), (Size{64, 64}));
    EXPECT_EQ(s->texture_name(), name);
    ASSERT_TRUE(s->texture().pixels);  // a drawable checker for the renderer
    EXPECT_EQ(s->texture().pixels->width, 64);
  }
  EXPECT_EQ(lines_of("error"),
            (std::vector<std::string>{"0 image: cannot read missing.png",
                                      "0 image: cut.png is not a complete PNG picture",
                                      "0 image: short.png is not a complete PNG picture",
                                      "0 image: text.png is not a complete PNG picture"}));
}

TEST_F(TexturesTest, MemoryImagesAndDecodeFailures) {
  Image img;
  img.width = 2;
  img.height = 1;
  img.rgba.assign(8, 9);
  const Texture& t = eng->textures().add_image("label:x", img);
  EXPECT_EQ(t.width, 2);
  EXPECT_EQ(eng->textures().lookup("label:x"), &t);
  EXPECT_FALSE(t.file);
  img.width = 1;
  img.rgba.resize(4);
  const Texture& replaced = eng->textures().add_image("label:x", img);
  EXPECT_EQ(&replaced, &t);
  EXPECT_EQ(t.width, 1);
  EXPECT_EQ(t.version, 1u);

  eng->textures().report_decode_failure(t);
  eng->textures().report_decode_failure(t);
  EXPECT_EQ(lines_of("error").size(), 1u);
}

// A PNG whose header claims another size (or depth and colour type) than its data holds.
std::vector<std::uint8_t> with_header(std::vector<std::uint8_t> png, std::uint32_t width,
                                      std::uint32_t height, int depth = 8, int color = 6) {
  if (png.size() < 26) return png;  // no IHDR to rewrite
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  png[24] = static_cast<std::uint8_t>(depth);
  png[25] = static_cast<std::uint8_t>(color);
  return png;
}

TEST(PngHeader, SizesOnlyWhatTheDataCouldFill) {
  const std::vector<std::uint8_t> small = make_png(5, 3);
  const std::vector<std::uint8_t> big = make_png(kLargestImageSide, 2);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> png;
    bool sized;
  };
  const Case cases[] = {
      {"a whole picture", small, true},
      {"as wide as any renderer takes", big, true},
      {"cut before IEND", make_png(5, 3, false), false},
      {"16384 square in 69 bytes", with_header(small, 16384, 16384), false},
      {"65536 square in 69 bytes", with_header(small, 65536, 65536), false},
      {"wider than any renderer takes", with_header(big, kLargestImageSide + 1, 2), false},
      {"4096 square in 69 bytes", with_header(small, 4096, 4096), false},
      {"zero wide", with_header(small, 0, 3), false},
      {"bit depth 3", with_header(small, 5, 3, 3, 6), false},
      {"colour type 5", with_header(small, 5, 3, 8, 5), false},
      {"palette of 16 bits", with_header(small, 5, 3, 16, 3), false},
      {"one-bit grey, eight times smaller", with_header(small, 5, 3, 1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_png_size(c.png.data(), c.png.size()).has_value(), c.sized);
  }
  EXPECT_FALSE(read_png_size(nullptr, 0));
}

TEST_F(TexturesTest, AHugeHeaderInATinyFileIsAPlaceholder) {
  write_file("snow_flake.png", with_header(make_png(1, 1), 16384, 16384));
  Layer* layer = run_layer();
  Sprite* s = layer->add_child(Sprite::create("snow_flake.png"));
  EXPECT_TRUE(s->texture().placeholder);
  EXPECT_EQ(lines_of("error"),
            std::vector<std::string>{"0 image: snow_flake.png is not a complete PNG picture"});
}

TEST(HeadlessPictures, DecodeFilteredRowsToRgbaThroughLibpng) {
  PngImages decoder;
  for (int filter : {0, 1, 2}) {
    SCOPED_TRACE(filter);
    std::vector<std::uint8_t> png = make_png(5, 3, true, 0x11223344, filter);
    auto img = decoder.decode(png.data(), png.size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 5);
    EXPECT_EQ(img->height, 3);
    ASSERT_EQ(img->rgba.size(), 5u * 3 * 4);
    for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
      ASSERT_EQ(img->rgba[i], 0x11);
      ASSERT_EQ(img->rgba[i + 3], 0x44);
    }
  }
  std::vector<std::uint8_t> cut = make_png(5, 3, false);
  EXPECT_FALSE(decoder.decode(cut.data(), cut.size()));
  std::vector<std::uint8_t> huge = with_header(make_png(1, 1), 65536, 65536);
  EXPECT_FALSE(decoder.decode(huge.data(), huge.size()));
  std::vector<std::uint8_t> damaged = make_png(5, 3);
  damaged[damaged.size() - 20] ^= 0xff;  // inside the IDAT data: the checksum no longer holds
  EXPECT_FALSE(decoder.decode(damaged.data(), damaged.size()));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// The content scale: above 1.25 device pixels per design point a picture's pixels come from its
// dense twin in the "2x" folder, while its size (the layout's, the trace's) stays the 1x one; a
// missing or misfitting twin falls back to the 1x file without an error line.
TEST_F(TexturesTest, AboveTheDensityThresholdPicturesArePixelledFromTheirDenseTwins) {
  struct Case {
    const char* what;
    Size window;
    int dense_width = 0;  // 0: no dense file
    int dense_height = 0;
    int pixels_width;  // what the renderer is handed
    int pixels_height;
  };
  const Case cases[] = {
      {"the design size", {768, 1024}, 20, 40, 10, 20},
      {"at the threshold", {960, 1280}, 20, 40, 10, 20},
      {"twice the design", {1536, 2048}, 20, 40, 20, 40},
      {"a side one pixel off", {1536, 2048}, 21, 39, 21, 39},
      {"no dense twin", {1536, 2048}, 0, 0, 10, 20},
      {"a twin of another size", {1536, 2048}, 15, 30, 10, 20},
  };
  std::filesystem::create_directories(std::filesystem::path(dir) / "2x");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "girl" + std::to_string(n++) + ".png";
    write_file(name, make_png(10, 20));
    if (c.dense_width > 0) write_file("2x/" + name, make_png(c.dense_width, c.dense_height));
    auto view = std::make_unique<View>("test", c.window);
    view->set_design_resolution({768, 1024}, View::Policy::exact_fit);
    eng->loop().set_view(std::move(view));
    Layer* layer = run_layer();
    Sprite* s = layer->add_child(Sprite::create(name));
    EXPECT_EQ(s->content_size(), (Size{10, 20}));
    const TextureCache::Handout handout = eng->textures().pixels_for(s->texture().id);
    ASSERT_NE(handout.pixels, nullptr);
    EXPECT_EQ(handout.pixels->width, c.pixels_width);
    EXPECT_EQ(handout.pixels->height, c.pixels_height);
  }
  EXPECT_TRUE(lines_of("error").empty());
}

}  // namespace
}  // namespace eng::test
