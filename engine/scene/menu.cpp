// Image buttons and menus: a menu's own swallowing touch listener selects the button a touch
// begins on and activates it when the finger lifts over the same button.
#include "engine/scene/menu.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace eng {

ImageButton::ImageButton(const std::string& normal, const std::string& selected,
                         std::function<void()> on_tap)
    : on_tap_(std::move(on_tap)) {
  auto picture = [this](const std::string& file) {
    auto s = Sprite::create(file);
    s->set_anchor(Vec2{0, 0});
    s->set_position(0, 0);
    return add_child(std::move(s));
  };
  normal_ = picture(normal);
  if (!selected.empty()) {
    selected_ = picture(selected);
    selected_->set_visible(false);
  }
  set_content_size(normal_->content_size());
}

std::string ImageButton::texture_name() const { return normal_->texture_name(); }

void ImageButton::set_selected(bool on) {
  if (!selected_) return;
  normal_->set_visible(!on);
  selected_->set_visible(on);
}

void ImageButton::activate() {
  if (!enabled_) return;
  auto fn = on_tap_;  // the tap may replace the scene or the button
  if (fn) fn();
}

Menu::Menu() {
  set_position(0, 0);
  TouchListener l;
  l.swallow = true;
  auto still_mine = [this] {
    return pressed_ && std::any_of(children().begin(), children().end(),
                                   [this](const auto& c) { return c.get() == pressed_; });
  };
  l.began = [this, still_mine](const Touch& t) {
    // A press whose lift never came (the dispatcher was off) lets its button go first.
    if (still_mine()) pressed_->set_selected(false);
    pressed_ = nullptr;
    for (const Node* n = this; n; n = n->parent()) {
      if (!n->visible()) return false;
    }
    pressed_ = button_at(t.world);
    if (!pressed_) return false;
    pressed_->set_selected(true);
    return true;
  };
  l.moved = [this, still_mine](const Touch& t) {
    if (still_mine()) pressed_->set_selected(button_at(t.world) == pressed_);
  };
  l.ended = [this, still_mine](const Touch& t) {
    if (!still_mine()) {
      pressed_ = nullptr;
      return;
    }
    ImageButton* b = pressed_;
    pressed_ = nullptr;
    b->set_selected(false);
    if (button_at(t.world) == b) b->activate();
  };
  engine().events().add_touch_listener(this, std::move(l));
}

std::unique_ptr<Menu> Menu::with(std::unique_ptr<ImageButton> button) {
  auto menu = create();
  if (button) menu->add_child(std::move(button));
  return menu;
}

ImageButton* Menu::button_at(Vec2 world) {
  const Vec2 p = to_node_space(world);
  // Front-most first.
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    auto* b = dynamic_cast<ImageButton*>(it->get());
    if (b && b->visible() && b->enabled() && b->bounding_box().contains(p)) return b;
  }
  return nullptr;
}

}  // namespace eng
