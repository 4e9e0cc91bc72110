// The main menu: title, girl, snow and the Play, help, More, Rate Us, Share and Video buttons.
// Play leads to the mode select, help to the description screen; the title and the girl answer a
// tap with a short animation under a touch lock; Back asks the host for its exit dialog.
#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

class HelloWorld : public Screen {
 public:
  HelloWorld() { set_name("HelloWorld"); }
  static std::unique_ptr<HelloWorld> make() { return make_screen<HelloWorld>(); }
  static std::unique_ptr<eng::Scene> make_scene() { return make_screen_scene<HelloWorld>(); }

  bool build() override;
  bool touch_down(const eng::Touch& touch) override;
  void back_key(int key_code) override;

  eng::Sprite* background = nullptr;
  eng::ParticleSystem* snow = nullptr;
  eng::Sprite* title = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* play_button = nullptr;
  eng::Sprite* more_button = nullptr;
  eng::Sprite* rate_button = nullptr;
  eng::Sprite* video_button = nullptr;
  eng::Sprite* share_button = nullptr;
  eng::Sprite* help_button = nullptr;
};
