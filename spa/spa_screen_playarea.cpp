// The spa screen: factory, build, the three touch handlers and the Back key. A touch-down tests
// the screen buttons, then picks up the current stage's tool; a move drives the tool in hand; a
// lift settles the current stage.
#include "spa/spa_screen_playarea.h"

#include "app/routes.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

// The squeeze of the tall phone layout.
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallBackgroundStretch = 1.3f;

}  // namespace

const int spa_screen_playarea::kFinished = spa::kStageCount + 1;

spa_screen_playarea::spa_screen_playarea() {
  set_name("spa_screen_playarea");
  work_sound_state = 1;
}

bool spa_screen_playarea::build() {
  // Switches input on: a lock taken on the mode select would otherwise outlive its callback.
  if (!begin_build(/*lift_lock=*/true)) return false;
  lock_delay = 1.0f;
  stage = 1;

  build_face_and_tools();
  build_screen_buttons();
  TOOL_PANEL(1.0f);

  squeeze_for_tall_phone(kTallLayerScaleY, background, kTallBackgroundStretch);
  finish_build();
  return true;
}

bool spa_screen_playarea::touch_down(const eng::Touch& touch) {
  screen_button_tests(touch);
  pick_up(touch);
  return true;
}

void spa_screen_playarea::touch_move(const eng::Touch& touch) {
  // The tool is placed on this screen, so the finger is taken in the screen's space: the tool
  // stays under it on the squeezed tall layout too.
  const eng::Vec2 point = point_in(this, touch);
  if (stage >= 1 && stage <= spa::kStageCount && active_tool == stage)
    (this->*spa::kit(stage).move)(stage, point);
}

void spa_screen_playarea::touch_up(const eng::Touch& touch) {
  // Ascending, and each settle reads `stage` when it is reached: a stage that moves on is
  // followed by the next stage's settle in the same lift.
  for (int s = 1; s <= spa::kStageCount; ++s)
    if (stage == s) settle(s);
  Screen::touch_up(touch);  // "x= %f  y = %f"
}

void spa_screen_playarea::back_key(int key_code) {
  if (!back_pressed(key_code)) return;
  // Back pressed while the finger still rubs with a tool: its looping work sound would play on
  // for good, since the lift that stops it goes to no screen and no other screen stops it.
  if (work_sound_state == 2) eng::engine().stop_all_effects();
  go_to_mode_select();
}
