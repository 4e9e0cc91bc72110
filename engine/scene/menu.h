// Image buttons and the menus that hold them. A menu is a full-screen container with its own
// touch listener: a touch that begins on a visible button selects it, and lifting the finger
// over the same button activates it.
// The menu's listener swallows the touches it claims; buttons are hit-tested front-most first
// against their bounding box in the menu's space, and only while the menu, its ancestors and the
// button are visible and the button is enabled. Moving off the button unselects it.
// Depends on: engine/scene (layer, sprite); menu.cpp on the engine object (its event dispatcher).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace eng {

class ImageButton : public Node {
 public:
  ImageButton(const std::string& normal, const std::string& selected, std::function<void()> on_tap);
  static std::unique_ptr<ImageButton> create(const std::string& normal, const std::string& selected,
                                             std::function<void()> on_tap) {
    return std::make_unique<ImageButton>(normal, selected, std::move(on_tap));
  }
  const char* type_name() const override { return "button"; }
  std::string texture_name() const override;
  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }
  void set_selected(bool on);
  void activate();

 private:
  Sprite* normal_ = nullptr;
  Sprite* selected_ = nullptr;
  std::function<void()> on_tap_;
  bool enabled_ = true;
};

class Menu : public Layer {
 public:
  Menu();  // registers its touch listener; position (0, 0)
  static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
  // A menu with one button.
  static std::unique_ptr<Menu> with(std::unique_ptr<ImageButton> button);
  const char* type_name() const override { return "menu"; }

 private:
  ImageButton* button_at(Vec2 world);
  ImageButton* pressed_ = nullptr;
};

}  // namespace eng
