// Minimal stand-ins for activity screens that are not in the build yet: the activity's
// background, a touch lock lifted at build (as every activity screen does), and Back to the mode
// select. The build defines GLAMBERLY_PLACEHOLDER_SPA / _MAKEUP / _DRESSUP for each missing one.
#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/scene/sprite.h"

#ifndef GLAMBERLY_PLACEHOLDER_SPA
#define GLAMBERLY_PLACEHOLDER_SPA 0
#endif
#ifndef GLAMBERLY_PLACEHOLDER_MAKEUP
#define GLAMBERLY_PLACEHOLDER_MAKEUP 0
#endif
#ifndef GLAMBERLY_PLACEHOLDER_DRESSUP
#define GLAMBERLY_PLACEHOLDER_DRESSUP 0
#endif

class placeholder_activity : public Screen {
 public:
  placeholder_activity(const char* class_name, const char* background_file)
      : background_file_(background_file) {
    set_name(class_name);
  }
  bool build() override;
  void back_key(int key_code) override;

  eng::Sprite* background = nullptr;

 private:
  const char* background_file_;
};

#if GLAMBERLY_PLACEHOLDER_SPA
class spa_screen_playarea : public placeholder_activity {
 public:
  spa_screen_playarea() : placeholder_activity("spa_screen_playarea", "spa_bg.png") {}
  static std::unique_ptr<eng::Scene> make_scene() {
    return make_screen_scene<spa_screen_playarea>();
  }
};
#endif

#if GLAMBERLY_PLACEHOLDER_MAKEUP
class makeover_screen_playarea : public placeholder_activity {
 public:
  makeover_screen_playarea() : placeholder_activity("makeover_screen_playarea", "spa_bg.png") {}
  static std::unique_ptr<eng::Scene> make_scene() {
    return make_screen_scene<makeover_screen_playarea>();
  }
};
#endif

#if GLAMBERLY_PLACEHOLDER_DRESSUP
class Dressup_playarea : public placeholder_activity {
 public:
  Dressup_playarea() : placeholder_activity("Dressup_playarea", "Dress_Up_Bg.png") {}
  static std::unique_ptr<eng::Scene> make_scene() { return make_screen_scene<Dressup_playarea>(); }
};
#endif
