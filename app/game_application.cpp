// The application object and its launch steps.
#include "app/game_application.h"

#include <memory>

#include "app/launch_flags.h"
#include "app/routes.h"
#include "app/screen_assets.h"
#include "engine/runtime/engine.h"

namespace {
constexpr const char* kViewName = "Glamberly";
constexpr const char* kMusic = "Rezorurev_main.mp3";
}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

std::array<int, 6> GameApplication::context_attributes() const {
  return {8, 8, 8, 8, 24, 8};  // red, green, blue, alpha, depth, stencil bits
}

bool GameApplication::launched() {
  eng::Engine& e = eng::engine();
  eng::FrameLoop& loop = e.loop();
  // A platform that already made a view keeps it, and its name.
  if (!loop.view()) loop.set_view(std::make_unique<eng::View>(kViewName, e.window_pixels()));
  loop.set_show_stats(false);
  loop.set_interval(1.0f / 60);

  // The one track of the whole run: no screen stops or changes it.
  e.preload_music(kMusic);
  e.play_music(kMusic, true);
  e.set_music_volume(0.5f);
  e.set_effects_volume(1.0f);

  isiphone5 = true;
  i5_height = 60;

  loop.view()->set_design_resolution(kDesignSize, eng::View::Policy::exact_fit);
  // Each screen keeps its own textures and its likely next screens' at hand.
  e.set_wish(wish_for);
  loop.run_first(main_menu_scene());
  return true;
}

// Only the frame loop stops: music, timers and the running screen are left as they are.
void GameApplication::entered_background() { eng::engine().loop().stop_animation(); }

void GameApplication::entering_foreground() { eng::engine().loop().start_animation(); }
