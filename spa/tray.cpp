// The spa screen's buttons: More, Video, the level button, the tray's page arrows with the cues
// and full-screen ads tied to page turns, and the touch lock.
#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

// Arrow places (design points): in view, and tucked away at the ends of the tray.
constexpr eng::Vec2 kNextShown{735.42f, 380.33f};
constexpr eng::Vec2 kNextAway{1500, 360.33f};
constexpr eng::Vec2 kBackShown{30, 380.33f};
constexpr eng::Vec2 kBackTucked{-30, 360.33f};

constexpr float kSlideSeconds = 1.0f;
constexpr float kTurnLock = 1.0f;

}  // namespace

// Independent tests: a touch inside two boxes triggers both.
void spa_screen_playarea::screen_button_tests(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  // The level button is tested where it is drawn; the tall layout's squeeze is already in the
  // conversion of the touch, so nothing is added to it.
  if (hit(level_button, touch)) go_to_mode_select("done.mp3");  // this touch runs on
  if (hit(next_button, touch)) turn_page(+1);
  if (hit(back_button, touch)) turn_page(-1);
}

void spa_screen_playarea::turn_page(int direction) {
  // The tray has pages 0..6 only: an arrow that can still be touched at the end of the tray
  // (the back arrow is only partly tucked away on page 0) does nothing there.
  const int page = panel_page + direction;
  if (page < 0 || page > spa::kLastPage) return;

  eng::engine().play_effect("click.mp3");
  panel_page = page;
  if (direction > 0)
    back_button->set_position(design(kBackShown));
  else
    next_button->set_position(design(kNextShown));

  // The slide aims at the page's own place, so the tray always comes to rest on a page, even
  // if a turn were ever to start before the previous slide ended.
  tool_tray->stop_all_actions();
  const eng::Vec2 target{-kPageWidth * panel_page, tool_tray->position().y};
  tool_tray->run_action(eng::sequence(eng::back_in_out(eng::move_to(kSlideSeconds, target))));
  lock_touches(kTurnLock);

  if (direction > 0 && panel_page == spa::kLastPage) {
    next_button->set_position(design(kNextAway));
    back_button->set_position(design(kBackShown));
  }
  if (direction < 0 && panel_page == 0) {
    back_button->set_position(design(kBackTucked));
    next_button->set_position(design(kNextShown));
  }
  if (direction < 0) return;

  // Reaching a page while the previous page's last task is still unsettled marks the page's
  // first tool, and for some pages asks for a full-screen ad: the cue first, then the ad.
  const int first = spa::first_stage_on(panel_page);
  if (first == 0) return;
  next_button->stop_all_actions();
  if (stage != first - 1) return;
  cue(spa::kit(first).button.of(*this));
  if (spa::kit(first).ad_when_page_reached) AdmobHelper::AppLovin_FullAd();
}

// ---- the touch lock and the cue pulse ---------------------------------------------------------

void spa_screen_playarea::lock_touches(float seconds) {
  switch_input_off();
  schedule_once<&spa_screen_playarea::settouchenable_true>(seconds);
}

void spa_screen_playarea::settouchenable_true(float) { switch_input_on(); }

void spa_screen_playarea::cue(eng::Node* button) { button->run_action(pulse(0.5f, 0.9f, 1.0f)); }
