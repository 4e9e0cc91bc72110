// The mode select: a swinging sign for each activity (spa, makeup, dress-up), Home, More and
// Video. A pick brings the chosen sign to the middle, removes the others, shows a burst half a
// second later and opens the activity two seconds after the tap. Each arrival asks the host for
// a full-screen ad. The activities are one table in level_screen.cpp, a row each.
#pragma once

#include <cstdint>
#include <memory>

#include "app/screen.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

class level_screen : public Screen {
 public:
  level_screen() { set_name("level_screen"); }
  static std::unique_ptr<level_screen> make() { return make_screen<level_screen>(); }
  static std::unique_ptr<eng::Scene> make_scene() { return make_screen_scene<level_screen>(); }

  bool build() override;
  bool touch_down(const eng::Touch& touch) override;
  void back_key(int key_code) override;

  // The pick's burst, half a second after it (a one-shot callback).
  void particle(float elapsed);

  eng::Sprite* background = nullptr;
  eng::ParticleSystem* snow = nullptr;
  eng::Sprite* spa_button = nullptr;
  eng::Sprite* makeup_button = nullptr;
  eng::Sprite* dressup_button = nullptr;
  eng::Sprite* home_button = nullptr;
  eng::Sprite* video_button = nullptr;
  eng::Sprite* more_button = nullptr;
  std::int32_t mode = 0;  // 0 none yet, else the chosen row + 1: 1 spa, 2 makeup, 3 dress-up
  eng::ParticleSystem* burst = nullptr;

 private:
  // A pick of the activity `mode` would hold, and the switch to its screen two seconds later
  // (unless the child left first).
  void choose(std::int32_t activity);
  void open_activity(const char* screen);
  void leave_for_main_menu(const char* sound = nullptr);

  // Set once Home or Back has asked for the main menu: a pick's switch falling due in that
  // same frame must not take the child into the activity after all.
  bool leaving = false;
};
