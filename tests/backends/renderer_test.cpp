// The software renderer draws known draw lists to the expected pixels: colours, opacity and
// tint from the vertices, additive blending, triangles that follow any transform, big pictures
// texel for texel, pictures from PNG files with straight alpha, and the checker for pictures
// that cannot be shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/sdl_images.h"
#include "backends/sdl/sdl_renderer.h"
#include "engine/runtime/draw_list.h"
#include "engine/runtime/textures.h"
#include "engine/services/files.h"
#include "tests/backends/pictures.h"
#include "tests/support/png_bytes.h"

namespace {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

::testing::AssertionResult near(const Pixel& got, const Pixel& want, int tolerance = 2) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

class MemoryFiles : public eng::Files {
 public:
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::string native_path(const std::string&) override { return {}; }
  std::map<std::string, std::vector<std::uint8_t>> files;
};

eng::Image solid(int w, int h, Pixel p) {
  eng::Image image;
  image.width = w;
  image.height = h;
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                 static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.a)};
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = bytes[i % 4];
  return image;
}

class ShotTest : public ::testing::Test {
 protected:
  ShotTest() { start(64, 64); }

  void start(int w, int h) {
    list.clear();
    list.target_width = w;
    list.target_height = h;
  }

  // A quad over the window-pixel rectangle `r` (y down), mapped by `m`.
  void quad(eng::TextureId texture, eng::Rect r, eng::QuadColor c,
            eng::Blend blend = eng::Blend::alpha, eng::Affine m = eng::Affine::identity()) {
    eng::append_quad(list, texture, blend, m, r, c);
  }

  eng::TextureId white() { return cache.add_image("white", solid(1, 1, {255, 255, 255, 255})).id; }

  Pixel at(int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
    return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
  }

  // Squares of 8 pixels alternating between the two colours (which one comes first depends on
  // which way up the quad's texture coordinates run).
  void expect_checker(Pixel one, Pixel other) {
    const Pixel first = at(4, 4);
    const bool one_first = near(first, one);
    EXPECT_TRUE(one_first || near(first, other)) << first;
    const Pixel a = one_first ? one : other, b = one_first ? other : one;
    EXPECT_TRUE(near(at(12, 4), b));
    EXPECT_TRUE(near(at(4, 12), b));
    EXPECT_TRUE(near(at(12, 12), a));
    EXPECT_TRUE(near(at(60, 60), a));
  }

  void draw() {
    renderer.draw(list, cache);
    shot = renderer.pixels();
    ASSERT_EQ(shot.width, list.target_width);
    ASSERT_EQ(shot.height, list.target_height);
  }

  MemoryFiles files;
  std::vector<std::string> errors;
  sdl::SdlImages images;
  eng::TextureCache cache{files, images, [this](const std::string& e) { errors.push_back(e); }};
  eng::DrawList list;
  sdl::SoftwareRenderer renderer;
  eng::Image shot;
};

TEST_F(ShotTest, ColoursOpacityAndBlendingComeFromTheVertices) {
  const eng::TextureId tex = white();
  quad(eng::kNoTexture, {0, 0, 16, 16}, {255, 0, 0, 255});             // opaque red, untextured
  quad(tex, {16, 0, 16, 16}, {255, 255, 255, 128});                    // half-opaque white on black
  quad(eng::kNoTexture, {32, 0, 32, 16}, {255, 0, 0, 255});            // red under...
  quad(tex, {32, 0, 16, 16}, {0, 0, 255, 128});                        // ...half-opaque blue
  quad(tex, {48, 0, 16, 16}, {0, 255, 0, 255}, eng::Blend::additive);  // ...added green
  quad(tex, {0, 16, 16, 16}, {0, 0, 255, 255});                        // tint: blue white
  quad(eng::kNoTexture, {16, 16, 16, 16}, {255, 0, 0, 255});
  quad(tex, {16, 16, 16, 16}, {0, 255, 0, 128}, eng::Blend::additive);  // half of green added
  draw();

  struct Case {
    const char* what;
    int x, y;
    Pixel want;
  };
  const Case cases[] = {
      {"opaque red", 8, 8, {255, 0, 0, 255}},
      {"half-opaque white over black", 24, 8, {128, 128, 128, 255}},
      {"half-opaque blue over red", 40, 8, {127, 0, 128, 255}},
      {"additive green over red", 56, 8, {255, 255, 0, 255}},
      {"tinted texture", 8, 24, {0, 0, 255, 255}},
      {"additive at half opacity", 24, 24, {255, 128, 0, 255}},
      {"cleared to opaque black", 8, 56, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(at(c.x, c.y), c.want)) << c.what;
  EXPECT_TRUE(errors.empty());
}

TEST_F(ShotTest, BigPicturesLandTexelForTexel) {
  // The backdrops are 768 x 1024 pictures over the whole frame: big triangles once wrapped the
  // texture coordinates (shifted columns and a seam) and shifted their far halves by a texel.
  constexpr int kW = 768, kH = 1024;
  const eng::TextureId picture =
      cache.add_image("coordinates", testpic::coordinate_picture(kW, kH)).id;
  struct Case {
    const char* what;
    int target_w, target_h;
    eng::Rect rect;  // window pixels, before `m`
    eng::Affine m;
    int tolerance;  // texels
    float margin;   // pixels near the picture's edges left out: either side is right there
  };
  using eng::Affine;
  // The game's world runs y up: its quads reach the window flipped.
  auto way_up = [](float height) {
    return Affine::translation(0, height) * Affine::scaling(1, -1);
  };
  const Affine mirrored = Affine::translation(kW, 0) * Affine::scaling(-1, 1);
  const Affine quarter_turn = Affine::translation(1024, 0) * Affine::rotation(-90);
  const Affine turned_and_enlarged =
      Affine::translation(384, 512) * Affine::rotation(30) * Affine::scaling(1.5f, 1.5f);
  const Case cases[] = {
      {"a backdrop the game's way up", kW, kH, {0, 0, kW, kH}, way_up(kH), 0, 0},
      {"mirrored", kW, kH, {0, 0, kW, kH}, mirrored, 0, 0},
      {"hanging over every side", 600, 900, {-100, -50, kW, kH}, Affine::identity(), 0, 0},
      {"squeezed into a smaller window", 576, 768, {0, 0, 576, 768}, way_up(768), 1, 1},
      {"turned a quarter", 1024, 768, {0, 0, kW, kH}, quarter_turn, 1, 1.5f},
      {"turned and enlarged", kW, kH, {-384, -512, kW, kH}, turned_and_enlarged, 2, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.target_w, c.target_h);
    quad(picture, c.rect, {255, 255, 255, 255}, eng::Blend::alpha, c.m);
    draw();
    const eng::Affine back = c.m.inverse();
    int checked = 0, wrong = 0;
    for (int y = 0; y < c.target_h; ++y) {
      for (int x = 0; x < c.target_w; ++x) {
        const eng::Vec2 p = back.apply(eng::Vec2{x + 0.5f, y + 0.5f});
        const float px = p.x - c.rect.x, py = p.y - c.rect.y;
        const float w = c.rect.width, h = c.rect.height;
        const float scale = std::sqrt(std::abs(c.m.a * c.m.d - c.m.b * c.m.c));
        const float edge = std::min({px, py, w - px, h - py}) * scale;
        if (edge < c.margin || edge < 0) continue;
        // The picture's top row lies along the rectangle's largest y.
        const testpic::Texel want{static_cast<int>(std::floor(px / w * kW)),
                                  static_cast<int>(std::floor((1 - py / h) * kH))};
        const Pixel seen = at(x, y);
        const testpic::Texel got = testpic::texel_named_by(seen.r, seen.g, seen.b);
        ++checked;
        if (std::abs(got.x - want.x) > c.tolerance || std::abs(got.y - want.y) > c.tolerance) {
          if (++wrong <= 5) {
            ADD_FAILURE() << "pixel " << x << ", " << y << " shows texel " << got.x << ", " << got.y
                          << ", want " << want.x << ", " << want.y;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
    EXPECT_GT(checked, c.target_w * c.target_h / 3);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ShotTest, QuadsOfOnePictureInOneBatchKeepTheirOwnColours) {
  const eng::TextureId tex = white();
  quad(tex, {0, 0, 16, 16}, {255, 0, 0, 255});
  quad(tex, {16, 0, 16, 16}, {255, 255, 255, 128});
  quad(tex, {32, 0, 16, 16}, {0, 0, 255, 255});
  quad(tex, {48, 0, 16, 16}, {255, 255, 255, 255});
  quad(tex, {0, 16, 16, 16}, {0, 255, 0, 64});
  quad(tex, {0, 16, 16, 16}, {0, 255, 0, 64});  // twice over the same place: blended twice
  ASSERT_EQ(list.batches.size(), 1u);
  draw();
  EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(24, 8), {128, 128, 128, 255}));
  EXPECT_TRUE(near(at(40, 8), {0, 0, 255, 255}));
  EXPECT_TRUE(near(at(56, 8), {255, 255, 255, 255}));
  EXPECT_TRUE(near(at(8, 24), {0, 112, 0, 255}, 3)) << "64/255 of green, then again";
}

TEST_F(ShotTest, SquashedRotatedQuadIsDrawnAsTheTransformedTriangles) {
  // Rotated first, then squeezed vertically: a rhombus with no right angle, which no
  // axis-aligned copy could draw.
  const eng::Affine m = eng::Affine::translation(32, 32) * eng::Affine::scaling(1.0f, 0.5f) *
                        eng::Affine::rotation(30);
  quad(eng::kNoTexture, {-20, -20, 40, 40}, {255, 0, 0, 255}, eng::Blend::alpha, m);
  draw();

  const eng::Affine back = m.inverse();
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const eng::Vec2 p = back.apply(eng::Vec2{x + 0.5f, y + 0.5f});
      const float edge = std::min(20 - std::abs(p.x), 20 - std::abs(p.y));
      if (std::abs(edge) < 2.5f) continue;  // within a pixel of an edge: either is right
      const bool want_red = edge > 0;
      ASSERT_EQ(at(x, y).r, want_red ? 255 : 0) << "at " << x << ", " << y;
      ++(want_red ? inside : outside);
    }
  }
  EXPECT_GT(inside, 600);
  EXPECT_GT(outside, 1500);
}

TEST_F(ShotTest, PngTexturesKeepStraightAlpha) {
  eng::Image picture;
  picture.width = 2;
  picture.height = 1;
  picture.rgba = {255, 0, 0, 255, 0, 0, 255, 128};  // opaque red, half-transparent full blue
  files.files["two.png"] = testpng::encode(picture);
  const eng::Texture& t = cache.get("two.png");
  ASSERT_FALSE(t.placeholder);
  start(32, 16);
  quad(t.id, {0, 0, 32, 16}, {255, 255, 255, 255});
  draw();
  EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255}));
  EXPECT_TRUE(near(at(24, 8), {0, 0, 128, 255}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ShotTest, CorruptPictureIsReportedOnceAndDrawnAsTheChecker) {
  std::vector<std::uint8_t> bytes = testpng::encode(solid(8, 8, {0, 255, 0, 255}));
  // Spoil the compressed pixels but keep the chunk layout, so only decoding can tell.
  for (std::size_t i = 45; i < bytes.size() - 16; ++i) bytes[i] ^= 0x5a;
  files.files["broken.png"] = bytes;
  const eng::Texture& t = cache.get("broken.png");
  ASSERT_FALSE(t.placeholder) << "the header still reads as a PNG";
  ASSERT_TRUE(errors.empty());

  quad(t.id, {0, 0, 64, 64}, {255, 255, 255, 255});
  draw();
  draw();  // a second frame must not report it again
  expect_checker({255, 0, 255, 255}, {255, 255, 255, 255});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
}

TEST_F(ShotTest, MissingPictureShowsTheCheckerWithTheCachesOneError) {
  const eng::Texture& t = cache.get("missing.png");
  ASSERT_TRUE(t.placeholder);
  quad(t.id, {0, 0, 64, 64}, {255, 255, 255, 128});  // faded sprites stay visible checkers
  draw();
  expect_checker({128, 0, 128, 255}, {128, 128, 128, 255});
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ShotTest, NewPixelsUnderTheSameKeyAreDrawn) {
  const eng::TextureId id = cache.add_image("label:score", solid(1, 1, {255, 0, 0, 255})).id;
  quad(id, {0, 0, 64, 64}, {255, 255, 255, 255});
  draw();
  EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255}));
  ASSERT_EQ(cache.add_image("label:score", solid(1, 1, {0, 0, 255, 255})).id, id);
  draw();
  EXPECT_TRUE(near(at(32, 32), {0, 0, 255, 255}));
}

TEST_F(ShotTest, NeighbouringBatchesOfOneTextureAndBlendAreOneDrawCall) {
  const eng::TextureId tex = white();
  quad(tex, {0, 0, 8, 8}, {255, 0, 0, 255});
  quad(eng::kNoTexture, {8, 0, 8, 8}, {0, 255, 0, 255});
  quad(tex, {16, 0, 8, 8}, {0, 0, 255, 255});
  // The quad's two triangles split into two batches that follow on: still one call.
  list.batches.back().index_count = 3;
  list.batches.push_back({tex, eng::Blend::alpha, list.batches.back().first_index + 3, 3});
  quad(tex, {24, 0, 8, 8}, {0, 0, 255, 255}, eng::Blend::additive);
  // A batch pointing past the indices (a bug upstream) draws nothing and breaks nothing.
  list.batches.push_back({tex, eng::Blend::alpha, 1000, 6});
  draw();
  EXPECT_EQ(renderer.last_draw_calls(), 4);
  EXPECT_TRUE(near(at(23, 1), {0, 0, 255, 255})) << "first triangle";
  EXPECT_TRUE(near(at(17, 7), {0, 0, 255, 255})) << "second triangle";
}

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("glamberly-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

std::vector<std::uint8_t> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ShotTest, ShotWritesThePngOfTheFrame) {
  quad(eng::kNoTexture, {0, 0, 32, 64}, {255, 0, 0, 255});
  quad(white(), {32, 0, 32, 64}, {0, 0, 255, 128});
  draw();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(sdl::save_shot(list, cache, dir.file("frame.png"), &error)) << error;
  const auto decoded = sdl::decode_image(slurp(dir.file("frame.png")));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 64);
  EXPECT_EQ(decoded->rgba, shot.rgba);
}

TEST_F(ShotTest, ShotThatCannotBeWrittenSaysWhy) {
  quad(eng::kNoTexture, {0, 0, 8, 8}, {255, 0, 0, 255});
  std::string error;
  EXPECT_FALSE(sdl::save_shot(list, cache, "/nonexistent-folder/frame.png", &error));
  EXPECT_FALSE(error.empty());
  eng::DrawList empty;
  EXPECT_FALSE(sdl::save_shot(empty, cache, "unused.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
