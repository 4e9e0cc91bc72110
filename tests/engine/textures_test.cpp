// The texture cache: files read once, sizes from the PNG header, missing and damaged files
// reported once and replaced by a placeholder; the small PNG decoder.
#include "engine/runtime/textures.h"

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
  EXPECT_TRUE(eng->textures().read_file(t).has_value());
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
  EXPECT_FALSE(eng->textures().read_file(t).has_value());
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

TEST(PngDecoder, DecodesFilteredRowsToRgba) {
  for (int filter : {0, 1, 2}) {
    SCOPED_TRACE(filter);
    std::vector<std::uint8_t> png = make_png(5, 3, true, 0x11223344, filter);
    auto img = decode_png(png.data(), png.size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 5);
    EXPECT_EQ(img->height, 3);
    for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
      ASSERT_EQ(img->rgba[i], 0x11);
      ASSERT_EQ(img->rgba[i + 3], 0x44);
    }
  }
  std::vector<std::uint8_t> cut = make_png(5, 3, false);
  EXPECT_FALSE(decode_png(cut.data(), cut.size()));
  EXPECT_FALSE(read_png_size(cut.data(), cut.size()));
}

}  // namespace
}  // namespace eng::test
