// Navigation between the game's screens.
#include "app/routes.h"

#include "dressup/Dressup_playarea.h"
#include "engine/runtime/engine.h"
#include "makeup/makeover_screen_playarea.h"
#include "menus/Description_screen.h"
#include "menus/HelloWorld.h"
#include "menus/level_screen.h"
#include "spa/spa_screen_playarea.h"

namespace {

// The sound comes before the new screen is built: a build may already write to the trace.
void go(const char* sound, std::unique_ptr<eng::Scene> (*make_scene)()) {
  if (sound) eng::engine().play_effect(sound);
  eng::engine().loop().switch_to(make_scene());
}

}  // namespace

std::unique_ptr<eng::Scene> main_menu_scene() { return HelloWorld::make_scene(); }

void go_to_main_menu(const char* sound) { go(sound, &HelloWorld::make_scene); }
void go_to_description(const char* sound) { go(sound, &Description_screen::make_scene); }
void go_to_mode_select(const char* sound) { go(sound, &level_screen::make_scene); }

void go_to_activity(Activity activity) {
  switch (activity) {
    case Activity::spa:
      return go(nullptr, &spa_screen_playarea::make_scene);
    case Activity::makeup:
      return go(nullptr, &makeover_screen_playarea::make_scene);
    case Activity::dressup:
      return go(nullptr, &Dressup_playarea::make_scene);
  }
}
