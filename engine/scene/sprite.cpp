// Sprites: one textured quad through the node's transform, white times the inherited opacity.
#include "engine/scene/sprite.h"

#include <algorithm>

#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"

namespace eng {

Sprite::Sprite(const std::string& file) {
  texture_ = &engine().textures().get(file);
  rect_size_ = Size{static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
  set_content_size(rect_size_);
}

std::string Sprite::texture_name() const { return texture_ ? texture_->name : "-"; }

void Sprite::set_texture(const std::string& file) { texture_ = &engine().textures().get(file); }

void Sprite::draw_self(DrawList& list, TextureCache& /*textures*/, const DrawState& state) {
  if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return;
  const Size s = content_size();
  if (s.width <= 0 || s.height <= 0) return;
  // The first picture's rectangle, read from the top left of the current picture.
  const float u1 = std::min(1.0f, rect_size_.width / static_cast<float>(texture_->width));
  const float v1 = std::min(1.0f, rect_size_.height / static_cast<float>(texture_->height));
  const auto a = static_cast<std::uint8_t>(std::clamp(state.opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
  append_quad(list, texture_->id, Blend::alpha, state.to_window, Rect{0, 0, s.width, s.height},
              QuadColor{255, 255, 255, a}, 0, 0, u1, v1);
}

}  // namespace eng
