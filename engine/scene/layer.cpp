// Scenes, layers and colour layers: full-screen nodes that pivot about their centre.
#include "engine/scene/layer.h"

#include "engine/runtime/draw_list.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

void cover_visible_area(Node& node) {
  node.set_anchor_is_pivot_only(true);
  node.set_content_size(Engine::exists() ? engine().loop().visible_size() : Size{768, 1024});
}

}  // namespace

Scene::Scene() { cover_visible_area(*this); }

Layer::Layer() { cover_visible_area(*this); }

void Layer::set_keys_enabled(bool on) { keys_enabled_ = on; }

ColorLayer::ColorLayer(Color4 color) : color_(color) {}

void ColorLayer::draw_self(DrawList& list, TextureCache& /*textures*/, const DrawState& state) {
  const float alpha = color_.a * state.opacity;
  if (alpha < 0.5f) return;  // a transparent container draws nothing
  const Size s = content_size();
  append_quad(list, kNoTexture, Blend::alpha, state.to_window, Rect{0, 0, s.width, s.height},
              QuadColor{color_.r, color_.g, color_.b, static_cast<std::uint8_t>(alpha + 0.5f)});
}

}  // namespace eng
