// Small screens of the tests' own, put on stage to call the shell's shared services from and to
// show the hit rule on a layer squeezed like the activity screens'.
#pragma once

#include "app/screen.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"

namespace play {

// An empty screen; its Back key writes "stage back".
class Stage : public Screen {
 public:
  Stage() { set_name("Stage"); }
  bool build() override {
    if (!begin_build(true)) return false;
    finish_build();
    return true;
  }
  void back_key(int key_code) override {
    if (back_pressed(key_code)) eng::engine().log("stage back");
  }
  eng::ParticleSystem* cheer_particle = nullptr;
};

// A screen squeezed to 0.8 vertically, with one button high on its layer at (384, 900); a hit on
// it writes "button hit".
class SqueezedStage : public Stage {
 public:
  bool build() override {
    if (!begin_build(true)) return false;
    auto sprite = eng::Sprite::create("More_Button.png");
    sprite->set_position(design(384, 900));
    button = add(std::move(sprite), "button");
    set_scale_y(0.8f);
    finish_build();
    return true;
  }
  bool touch_down(const eng::Touch& touch) override {
    if (hit(button, touch)) eng::engine().log("button hit");
    return true;
  }
  eng::Sprite* button = nullptr;
};

// Replaces the running screen with a fresh T and returns it once it runs.
template <class T>
T* put_on_stage(Game& game) {
  game.engine().loop().switch_to(make_screen_scene<T>());
  game.frames(1);
  return game.screen_as<T>();
}

}  // namespace play
