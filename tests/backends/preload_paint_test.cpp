// The painter's side of decoding ahead, on SDL's software renderer: a frame drawn before its
// pictures were decoded ahead decodes them there and then; one drawn before they were uploaded
// uploads them in that frame; the upload slice uploads what waits, lines of text made ahead
// among it; released textures come back at their next draw; and an opaque picture drops
// blending only at full opacity.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "backends/sdl/painter.h"
#include "backends/sdl/sdl_images.h"
#include "engine/runtime/draw_list.h"
#include "engine/runtime/textures.h"
#include "engine/services/files.h"
#include "tests/support/png_bytes.h"

namespace {

constexpr int kSize = 8;

class MemoryFiles : public eng::Files {
 public:
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    ++reads;
    return it->second;
  }
  std::string native_path(const std::string&) override { return {}; }
  std::map<std::string, std::vector<std::uint8_t>> files;
  int reads = 0;
};

eng::Image solid(std::uint32_t rgba, int height = 4) {
  eng::Image image;
  image.width = 4;
  image.height = height;
  for (int i = 0; i < 4 * height; ++i) {
    for (int shift : {24, 16, 8, 0}) image.rgba.push_back(static_cast<std::uint8_t>(rgba >> shift));
  }
  return image;
}

class PreloadPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    files.files["bg.png"] = testpng::make_png(4, 4, true, 0xff0000ff);     // red, opaque
    files.files["cover.png"] = testpng::make_png(4, 4, true, 0x00ff00ff);  // green, opaque
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface);
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    painter = std::make_unique<sdl::Painter>(renderer.get(), /*smooth=*/false);
  }
  void TearDown() override {
    painter.reset();
    renderer.reset();
    surface.reset();
  }

  // The whole target covered by `texture` at opacity `alpha`, over what `under` lays first.
  eng::DrawList frame(eng::TextureId texture, std::uint8_t alpha = 255,
                      eng::TextureId under = eng::kNoTexture) {
    eng::DrawList list;
    list.target_width = list.target_height = kSize;
    const eng::Affine to_window{1, 0, 0, -1, 0, kSize};
    const eng::Rect all{0, 0, kSize, kSize};
    if (under != eng::kNoTexture) {
      eng::append_quad(list, under, eng::Blend::alpha, to_window, all, {});
    }
    if (texture != eng::kNoTexture) {
      eng::append_quad(list, texture, eng::Blend::alpha, to_window, all, {255, 255, 255, alpha});
    }
    return list;
  }

  // The centre pixel after painting `list`, as 0xRRGGBB.
  std::uint32_t paint(const eng::DrawList& list) {
    painter->paint(list, textures);
    SDL_RenderFlush(renderer.get());
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) +
                    (kSize / 2) * surface->pitch + (kSize / 2) * 4;
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }

  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  MemoryFiles files;
  std::vector<std::string> errors;
  sdl::SdlImages images;
  eng::TextureCache textures{files, images, [this](const std::string& e) { errors.push_back(e); }};
  sdl::SurfacePtr surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<sdl::Painter> painter;
};

TEST_F(PreloadPaint, AFrameDrawnBeforeItsPicturesWereDecodedAheadDecodesThemThere) {
  const eng::TextureId bg = textures.get("bg.png").id;
  EXPECT_EQ(paint(frame(bg)), 0xff0000u);
  const sdl::Painter::Work work = painter->take_work();
  EXPECT_EQ(work.decodes, 1);
  EXPECT_EQ(work.uploads, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreloadPaint, AFrameDrawnBeforeItsPicturesWereUploadedUploadsThemInThatFrame) {
  textures.adopt_decoded("bg.png", solid(0xff0000ff), true, {4, 4});
  const eng::TextureId bg = textures.lookup("bg.png")->id;
  EXPECT_EQ(paint(frame(bg)), 0xff0000u);
  const sdl::Painter::Work work = painter->take_work();
  EXPECT_EQ(work.uploads, 1);
  EXPECT_EQ(work.decodes, 0);
  EXPECT_EQ(files.reads, 0);
  EXPECT_TRUE(textures.upload_queue().empty());
}

TEST_F(PreloadPaint, TheUploadSliceUploadsWhatWaitsAndReleasedTexturesComeBackWhenDrawn) {
  painter->set_upload_slice(1.0);
  textures.adopt_decoded("bg.png", solid(0xff0000ff), true, {4, 4});
  textures.adopt_decoded("cover.png", solid(0x00ff00ff), true, {4, 4});
  const eng::TextureId bg = textures.lookup("bg.png")->id;
  paint(frame(eng::kNoTexture));  // a frame that shows neither
  EXPECT_EQ(painter->take_work().uploads, 2);
  EXPECT_TRUE(painter->holds(bg));
  EXPECT_EQ(painter->resident_bytes(), 2u * 4 * 4 * 4);

  textures.keep_only({"cover.png"});
  paint(frame(eng::kNoTexture));  // the painter lets go at its next paint
  EXPECT_FALSE(painter->holds(bg));
  EXPECT_EQ(textures.lookup("bg.png")->state, eng::Texture::State::released);
  EXPECT_EQ(painter->resident_bytes(), 4u * 4 * 4);
  EXPECT_EQ(paint(frame(bg)), 0xff0000u);  // read and decoded again, in this frame
  EXPECT_EQ(painter->take_work().decodes, 1);
  EXPECT_EQ(painter->resident_bytes(), 2u * 4 * 4 * 4);
}

TEST_F(PreloadPaint, LinesMadeAheadGoUpWholeInTheSliceAndOneDrawnFirstWaitsNoLonger) {
  painter->set_upload_slice(1e-9);  // every slice overruns: one texture a frame
  textures.add_image_ahead("label:one", solid(0x0000ffff));
  textures.add_image_ahead("label:two", solid(0x00ff00ff));
  const eng::TextureId one = textures.lookup("label:one")->id;
  const eng::TextureId two = textures.lookup("label:two")->id;
  EXPECT_EQ(paint(frame(two)), 0x00ff00u);  // the slice sends "one", the frame makes "two"
  EXPECT_TRUE(painter->holds(one));
  EXPECT_EQ(painter->take_work().uploads, 1);
  EXPECT_TRUE(textures.upload_queue().empty());
  paint(frame(eng::kNoTexture));
  EXPECT_EQ(painter->take_work().uploads, 0);  // nothing is sent twice
}

TEST_F(PreloadPaint, ABigPictureGoesUpInBandsAndIsFinishedAtOnceWhenAFrameShowsItEarly) {
  painter->set_upload_slice(1e-9);  // every slice overruns: one band of rows a frame
  files.files["tall.png"] = testpng::make_png(4, 100, true, 0xff0000ff);
  textures.adopt_decoded("tall.png", solid(0xff0000ff, 100), true, {4, 100});
  const eng::TextureId tall = textures.lookup("tall.png")->id;
  paint(frame(eng::kNoTexture));
  sdl::Painter::Work work = painter->take_work();
  EXPECT_EQ(work.uploads, 0);  // part way through
  EXPECT_GT(work.upload_seconds, 0);
  EXPECT_TRUE(painter->holds(tall));

  EXPECT_EQ(paint(frame(tall)), 0xff0000u);  // the rest of its rows, in this frame
  work = painter->take_work();
  EXPECT_EQ(work.uploads, 1);
  EXPECT_EQ(work.decodes, 0);
  EXPECT_EQ(files.reads, 0);
}

TEST_F(PreloadPaint, AnOpaquePictureCoversWhatIsUnderOnlyAtFullOpacity) {
  const eng::TextureId green = textures.get("cover.png").id;
  const eng::TextureId red = textures.get("bg.png").id;
  struct Case {
    std::uint8_t alpha;
    std::uint32_t centre;
  };
  const Case cases[] = {{255, 0xff0000}, {0, 0x00ff00}};
  for (const Case& c : cases) {
    EXPECT_EQ(paint(frame(red, c.alpha, green)), c.centre) << int{c.alpha};
  }
  const std::uint32_t half = paint(frame(red, 128, green));
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 127, 2);
}

}  // namespace
