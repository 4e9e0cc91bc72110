// Text labels: one line of text from a TrueType font file, as large as its text, tinted.
// A font that cannot be opened gives one error line and a placeholder box of the text's rough size.
// The line is rendered once through Fonts::render_line (native path of the font file) into a
// memory texture shared by equal labels, kept in the texture cache under texture_key(); a texture
// already there under that key (rendered ahead) is taken as it is, and gives the label its size.
// The placeholder box is 0.5 * size a character wide and size tall, drawn in the label's colour
// at half opacity.
// Depends on: engine/scene (node, layer), the texture cache; label.cpp on the engine object (its
// font service) and the draw list.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/textures.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

namespace eng {

class Label : public Node {
 public:
  Label(const std::string& text, const std::string& font_file, int point_size);
  static std::unique_ptr<Label> create(const std::string& text, const std::string& font_file,
                                       int point_size) {
    return std::make_unique<Label>(text, font_file, point_size);
  }
  // The texture cache's key for a line of `text` in `font_file` at `point_size`.
  static std::string texture_key(const std::string& font_file, int point_size,
                                 const std::string& text);
  const char* type_name() const override { return "label"; }
  std::string texture_name() const override { return font_file_; }
  const std::string& text() const { return text_; }
  const std::string& texture_key() const { return key_; }
  void set_color(Color4 c) { color_ = c; }  // alpha is ignored; opacity is the node's
  void draw_self(DrawList& list, TextureCache& textures, const DrawState& state) override;

 private:
  std::string text_;
  std::string font_file_;
  std::string key_;
  const Texture* texture_ = nullptr;
  Color4 color_{255, 255, 255, 255};
};

}  // namespace eng
