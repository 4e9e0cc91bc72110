// The help page: nine lines of text over the mode-select background and a Home button that
// slides in after three seconds. Each visit asks the host for a full-screen ad.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/screen.h"
#include "engine/runtime/preload.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

class Description_screen : public Screen {
 public:
  Description_screen() { set_name("Description_screen"); }
  static std::unique_ptr<Description_screen> make() { return make_screen<Description_screen>(); }
  static std::unique_ptr<eng::Scene> make_scene() {
    return make_screen_scene<Description_screen>();
  }

  // The lines of text the screen shows, as its labels render them.
  static std::vector<eng::PreloadLine> shown_lines();

  bool build() override;
  bool touch_down(const eng::Touch& touch) override;
  void back_key(int key_code) override;

  eng::Sprite* background = nullptr;
  eng::Sprite* home_button = nullptr;
  std::array<eng::Label*, 9> text_lines{};
};
