// Decoding ahead in tests of the game: a preloader whose decoder makes a PNG file a blank picture
// of its header's size (what the texture cache needs to keep it ahead, without the time real
// decoding takes; sounds and lines are left alone), giving it its time, and what the cache keeps
// of a picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/png.h"
#include "engine/runtime/preload.h"

namespace play {

class HeaderSizedPictures : public eng::PreloadDecoder {
 public:
  std::optional<eng::Image> decode_picture(const std::string&,
                                           const std::vector<std::uint8_t>& bytes) override {
    const auto size = eng::read_png_size(bytes.data(), bytes.size());
    if (!size) return std::nullopt;
    eng::Image image;
    image.width = size->width;
    image.height = size->height;
    image.rgba.assign(static_cast<std::size_t>(size->width) * size->height * 4, 255);
    return image;
  }
  void decode_sound(const std::string&) override {}
  std::optional<eng::Image> render_line(const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
};

// Gives `e` an idle preloader over its files, with the decoder above.
inline void use_header_sized_preloader(eng::Engine& e) {
  e.set_preloader(std::make_unique<eng::Preloader>(std::make_unique<HeaderSizedPictures>(),
                                                   e.files(), eng::Preloader::Mode::idle));
}

// The preloader has had its time: what it was asked for is in the texture cache.
inline void decode_ahead(eng::Engine& e) {
  e.preloader()->finish();
  e.preloader()->collect(e.textures());
}

// A picture's keeping: "decoded" (pixels ready for a renderer), "bytes" (its file bytes only), or
// "nothing".
inline std::string kept(eng::Engine& e, const std::string& picture) {
  const eng::Texture* t = e.textures().lookup(picture);
  if (t && t->pixels) return "decoded";
  return t && t->bytes ? "bytes" : "nothing";
}

// What a renderer drawing `picture` now is handed.
inline eng::TextureCache::Handout draw(eng::Engine& e, const std::string& picture) {
  return e.textures().pixels_for(e.textures().get(picture).id);
}

// A renderer drawing `picture` now is handed its own pixels: not the checker, and of its size.
inline ::testing::AssertionResult drawn_from_its_file(eng::Engine& e, const std::string& picture) {
  const eng::TextureCache::Handout out = draw(e, picture);
  const eng::Texture& t = e.textures().get(picture);
  if (!out.pixels || t.placeholder)
    return ::testing::AssertionFailure() << picture << " is drawn as the checker";
  if (out.pixels->width != t.width || out.pixels->height != t.height)
    return ::testing::AssertionFailure()
           << picture << " is drawn " << out.pixels->width << "x" << out.pixels->height << ", not "
           << t.width << "x" << t.height;
  return ::testing::AssertionSuccess();
}

}  // namespace play
