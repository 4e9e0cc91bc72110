// Sprites: a textured quad from an image file, loaded through the texture cache.
// A missing or undecodable file gives one error line and a visible placeholder picture.
// The quad covers the content rectangle with colour white * opacity and texture coordinates from
// the top left of the picture, clamped to the picture when the kept rectangle is larger.
// Depends on: engine/scene/node.h, the texture cache; sprite.cpp on the engine object and the
// draw list.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/textures.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite : public Node {
 public:
  explicit Sprite(const std::string& file);
  static std::unique_ptr<Sprite> create(const std::string& file) {
    return std::make_unique<Sprite>(file);
  }
  const char* type_name() const override { return "sprite"; }
  std::string texture_name() const override;

  // Replaces the picture through the texture cache. The sprite keeps its rectangle (content size
  // and texture rectangle) from its first picture, so a smaller or larger picture is shown in the
  // old frame: pictures meant to replace each other are drawn at the same size.
  void set_texture(const std::string& file);
  const Texture& texture() const { return *texture_; }

  void draw_self(DrawList& list, TextureCache& textures, const DrawState& state) override;

 private:
  const Texture* texture_ = nullptr;
  Size rect_size_;  // texture rectangle in pixels, fixed at creation
};

}  // namespace eng
