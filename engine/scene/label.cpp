// Labels: the font service renders the line once into a memory texture shared by equal labels.
#include "engine/scene/label.h"

#include <algorithm>

#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "é", stored as C3 A9, counts
// as 1.
std::size_t utf8_length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// Code that renders a line ahead must build its key here, as the constructor looks for the exact
// string, such as "label:a.ttf:24:Play". Colour is left out because it is applied when drawing, so
// labels of different colours share one texture.
std::string Label::texture_key(const std::string& font_file, int point_size,
                               const std::string& text) {
  return "label:" + font_file + ":" + std::to_string(point_size) + ":" + text;
}

Label::Label(const std::string& text, const std::string& font_file, int point_size)
    : text_(text), font_file_(font_file), key_(texture_key(font_file, point_size, text)) {
  Engine& e = engine();
  texture_ = e.textures().lookup(key_);
  if (!texture_) {
    std::string path = e.files().native_path(font_file);
    std::optional<Image> image;
    // An empty path leaves `image` unset, which ends in the error branch below. Nothing is cached
    // then, so the next equal label tries again.
    if (!path.empty()) image = e.fonts().render_line(path, point_size, text);
    if (image && pixels_fit_size(*image)) {
      texture_ = &e.textures().add_image(key_, std::move(*image));
    } else {
      e.error("font", "cannot render with " + font_file);
    }
  }
  if (texture_) {
    set_content_size(
        Size{static_cast<float>(texture_->width), static_cast<float>(texture_->height)});
  } else {
    // The rough size of the text, so the layout around it stays as meant.
    const float size = static_cast<float>(std::max(point_size, 1));
    // Five characters at 20 points give 50 x 20. Empty text gives width 0, and draw_self then
    // draws nothing.
    set_content_size(Size{0.5f * size * static_cast<float>(utf8_length(text)), size});
  }
}

void Label::draw_self(DrawList& list, TextureCache& /*textures*/, const DrawState& state) {
  const Size s = content_size();
  if (s.width <= 0 || s.height <= 0) return;
  // The clamp keeps both alpha sums below 256, so the casts to a byte stay in range.
  const float opacity = std::clamp(state.opacity, 0.0f, 1.0f);
  if (texture_) {
    // Adding 0.5 rounds to nearest: opacity 0.5 gives 128, opacity 1 gives 255.
    const auto a = static_cast<std::uint8_t>(opacity * 255.0f + 0.5f);
    append_quad(list, texture_->id, Blend::alpha, state.to_window, Rect{0, 0, s.width, s.height},
                QuadColor{color_.r, color_.g, color_.b, a});
  } else {
    // Placeholder: a half-transparent box in the label's colour.
    const auto a = static_cast<std::uint8_t>(opacity * 128.0f + 0.5f);
    append_quad(list, kNoTexture, Blend::alpha, state.to_window, Rect{0, 0, s.width, s.height},
                QuadColor{color_.r, color_.g, color_.b, a});
  }
}

}  // namespace eng
