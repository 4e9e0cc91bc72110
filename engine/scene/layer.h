// Scenes, layers and the transparent colour layer. A scene is the root of what the frame loop
// runs; a layer is a full-screen node that can receive input (screens derive from it).
// Both cover the visible area and pivot about their centre.
// Depends on: engine/scene/node.h; layer.cpp on the engine object and the draw list.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
 public:
  Scene();  // content size = the frame loop's visible size
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  const char* type_name() const override { return "scene"; }
};

class Layer : public Node {
 public:
  Layer();  // content size = the frame loop's visible size
  const char* type_name() const override { return "layer"; }
  // Base set-up; false when the layer cannot be set up (never, in this engine).
  virtual bool init() { return true; }
  // Lets key releases reach `key_released`.
  void set_keys_enabled(bool on);
  bool keys_enabled() const { return keys_enabled_; }
  virtual void key_released(int /*key_code*/) {}

 private:
  bool keys_enabled_ = false;
};

struct Color4 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A layer filled with one colour; with alpha 0 it is an invisible container.
class ColorLayer : public Layer {
 public:
  explicit ColorLayer(Color4 color = {});
  static std::unique_ptr<ColorLayer> create(Color4 color = {}) {
    return std::make_unique<ColorLayer>(color);
  }
  const char* type_name() const override { return "colorlayer"; }
  void draw_self(DrawList& list, TextureCache& textures, const DrawState& state) override;

 private:
  Color4 color_;
};

// Key codes delivered to `Layer::key_released`.
namespace keys {
inline constexpr int back = 6;  // Android's Back, Escape or Backspace on a computer
inline constexpr int other = 0;
}  // namespace keys

}  // namespace eng
