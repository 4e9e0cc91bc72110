// TrueType text lines: white glyphs shaped by straight alpha, and clean failures for fonts that
// do not exist or are not fonts, and for lines larger than any texture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/sdl/ttf_fonts.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

TEST(TtfFonts, RendersALineAsWhiteGlyphsShapedByAlpha) {
  sdl::TtfFonts fonts;
  const auto line = fonts.render_line(kFont, 32, "Glamberly");
  ASSERT_TRUE(line) << "needs the fonts-comfortaa package";
  EXPECT_GT(line->width, 100);
  EXPECT_GT(line->height, 20);
  ASSERT_EQ(line->rgba.size(), static_cast<std::size_t>(line->width) * line->height * 4);
  int solid = 0, clear = 0, edge = 0;
  for (std::size_t i = 0; i < line->rgba.size(); i += 4) {
    const int a = line->rgba[i + 3];
    if (a > 0) {
      ASSERT_EQ(line->rgba[i], 255);  // straight alpha: colour stays white at the edges
      ASSERT_EQ(line->rgba[i + 1], 255);
      ASSERT_EQ(line->rgba[i + 2], 255);
    }
    ++(a == 255 ? solid : a == 0 ? clear : edge);
  }
  EXPECT_GT(solid, 100);
  EXPECT_GT(clear, 100);
  EXPECT_GT(edge, 10);  // smooth (blended) glyph edges

  // A longer line at the same size is wider; the cached font serves both.
  const auto longer = fonts.render_line(kFont, 32, "Glamberly Glamberly");
  ASSERT_TRUE(longer);
  EXPECT_GT(longer->width, line->width);
  EXPECT_EQ(longer->height, line->height);
}

TEST(TtfFonts, EmptyLineIsATransparentSliver) {
  sdl::TtfFonts fonts;
  const auto line = fonts.render_line(kFont, 24, "");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->width, 1);
  EXPECT_GT(line->height, 0);
  for (std::size_t i = 3; i < line->rgba.size(); i += 4) EXPECT_EQ(line->rgba[i], 0);
}

TEST(TtfFonts, FontsThatCannotBeOpenedGiveNothing) {
  const auto junk = std::filesystem::temp_directory_path() /
                    ("glamberly-junk-" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(junk) << "not a font at all";
  sdl::TtfFonts fonts;
  EXPECT_FALSE(fonts.render_line("/nonexistent/Marker_Felt.ttf", 24, "Hello"));
  EXPECT_FALSE(fonts.render_line(junk.string(), 24, "Hello"));
  EXPECT_FALSE(fonts.render_line(kFont, 0, "Hello"));
  EXPECT_FALSE(fonts.render_line(kFont, -5, "Hello"));
  // Asking again still fails cleanly (the failure is remembered, not retried into a crash).
  EXPECT_FALSE(fonts.render_line("/nonexistent/Marker_Felt.ttf", 24, "Hello"));
  std::filesystem::remove(junk);
}

// A line that no renderer could take as a texture is refused before SDL_ttf allocates for it, as
// a damaged font's metrics would have it: too wide, or too tall.
TEST(TtfFonts, LinesLargerThanAnyTextureGiveNothing) {
  sdl::TtfFonts fonts;
  const struct {
    int point_size;
    std::string text;
    bool fits;
  } cases[] = {
      {32, std::string(60, 'W'), true},
      {32, std::string(400, 'W'), false},  // some 12,000 pixels wide
      {2000, "Wg", true},
      {6000, "g", false},  // taller than the largest texture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point_size) + " pt, " + std::to_string(c.text.size()) + " chars");
    const auto line = fonts.render_line(kFont, c.point_size, c.text);
    EXPECT_EQ(line.has_value(), c.fits);
    if (line) {
      EXPECT_LE(line->width, eng::kLargestImageSide);
      EXPECT_LE(line->height, eng::kLargestImageSide);
    }
  }
}

// The game's own font with its em square shrunk to 16 units, as a damaged download might have
// it: every glyph comes out over a hundred times too large, and a short label would measure some
// 19,000 pixels. The line is refused; the same text from the undamaged font renders.
TEST(TtfFonts, ADamagedFontsHugeLineGivesNothing) {
  const std::string font = std::string(GLAMBERLY_ASSET_DIR) + "/Marker_Felt.ttf";
  std::ifstream in(font, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 12u);
  auto be = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    return v;
  };
  bool patched = false;
  for (std::uint32_t t = 0; t < be(4, 2); ++t) {
    const std::size_t entry = 12 + 16 * t;
    if (std::string(bytes.begin() + entry, bytes.begin() + entry + 4) != "head") continue;
    const std::size_t units_per_em = be(entry + 8, 4) + 18;
    bytes.at(units_per_em) = 0;
    bytes.at(units_per_em + 1) = 16;
    patched = true;
  }
  ASSERT_TRUE(patched) << "the font has no head table";
  const auto damaged = std::filesystem::temp_directory_path() /
                       ("glamberly-tiny-em-" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));

  sdl::TtfFonts fonts;
  EXPECT_TRUE(fonts.render_line(font, 24, "Tap the sponge"));
  EXPECT_FALSE(fonts.render_line(damaged.string(), 24, "Tap the sponge"));
  std::filesystem::remove(damaged);
}

}  // namespace
