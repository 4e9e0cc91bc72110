// The route table and the moves between screens; see app/routes.h and router/routes.h.
#include "router/routes.h"

#include "app/arrival_wait.h"
#include "app/routes.h"
#include "app/screen_assets.h"
#include "dressup/Dressup_playarea.h"
#include "engine/runtime/engine.h"
#include "makeup/makeover_screen_playarea.h"
#include "menus/Description_screen.h"
#include "menus/HelloWorld.h"
#include "menus/level_screen.h"
#include "spa/spa_screen_playarea.h"

namespace {

constexpr Route kRoutes[] = {
    {"HelloWorld", &HelloWorld::make_scene},
    {"Description_screen", &Description_screen::make_scene},
    {"level_screen", &level_screen::make_scene},
    {"spa_screen_playarea", &spa_screen_playarea::make_scene},
    {"makeover_screen_playarea", &makeover_screen_playarea::make_scene},
    {"Dressup_playarea", &Dressup_playarea::make_scene},
};

}  // namespace

std::span<const Route> routes() { return kRoutes; }

std::unique_ptr<eng::Scene> main_menu_scene() { return HelloWorld::make_scene(); }

// The sound comes before the new screen is built: a build may already write to the trace. The
// screen is built once its files are all at hand (at once, except on a page still fetching them).
void go_to(std::string_view screen, const char* sound) {
  for (const Route& route : kRoutes) {
    if (route.screen != screen) continue;
    if (sound) eng::engine().play_effect(sound);
    const ScreenAssets* assets = screen_assets(screen);
    after_arrival(
        assets ? files_of(*assets) : std::vector<std::string>{},
        [make_scene = route.make_scene] { eng::engine().loop().switch_to(make_scene()); });
    return;
  }
  eng::engine().error("routes", "no screen named " + std::string(screen));
}

void heading_to(std::string_view screen) { eng::engine().expect_scene(std::string(screen)); }

void go_to_main_menu(const char* sound) { go_to("HelloWorld", sound); }
void go_to_description(const char* sound) { go_to("Description_screen", sound); }
void go_to_mode_select(const char* sound) { go_to("level_screen", sound); }
