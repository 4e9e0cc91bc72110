// The mode select.
#include "menus/level_screen.h"

#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"

namespace {

// The three signs, indexed by activity - 1. They hang from the middle of their top edge, slide
// in from off screen and swing for ever; a pick pulses the sign and shows its burst.
struct ActivityRow {
  eng::Sprite* level_screen::*button;
  const char* name;
  const char* file;
  eng::Vec2 start;
  eng::Vec2 target;
  float swing_seconds;
  const char* burst_file;
};

constexpr ActivityRow kActivities[] = {
    {&level_screen::spa_button,
     "spa_button",
     "Spa_View.png",
     {-170, 868.414612f},
     {170, 868.414612f},
     1.0f,
     "ExplodingRing.plist"},
    {&level_screen::makeup_button,
     "makeup_button",
     "Make_Up_View.png",
     {1000, 868.414612f},
     {570, 868.414612f},
     1.2f,
     "dress.plist"},
    {&level_screen::dressup_button,
     "dressup_button",
     "Dress_Up_View.png",
     {367.027466f, -477.057434f},
     {367.027466f, 477.057434f},
     1.0f,
     "Complete_Star_Blue_Particle.plist"},
};

// Where the signs that were not chosen go: outside the screen, out of reach of any touch.
constexpr eng::Vec2 kParked{2000, 2000};

// A hanging sign's endless swing: to 5 degrees, then to -5, `seconds` each way.
std::unique_ptr<eng::Action> swing(float seconds) {
  return eng::repeat_forever(
      eng::sequence(eng::rotate_to(seconds, 5), eng::rotate_to(seconds, -5)));
}

}  // namespace

bool level_screen::build() {
  if (!begin_build()) return false;
  AdmobHelper::showAdFullScreen();

  background = add(design_sprite("Level_Screen_Bg.png", {384, 512}), "background");
  snow = add(design_particles("snow.plist", {384, 1100}), "snow");

  for (const ActivityRow& row : kActivities) {
    eng::Sprite* sign = add(design_sprite(row.file, row.start, 0.85f), row.name);
    sign->set_anchor({0.5f, 1.0f});  // the swing pivots at the middle of the top edge
    sign->run_action(eng::move_to(1.0f, design(row.target)));
    sign->run_action(swing(row.swing_seconds));
    this->*row.button = sign;
  }

  home_button = add(design_sprite("home_btn.png", {60, 960}, 0.9f), "home_button");
  home_button->run_action(pulse(0.8f, 0.9f, 0.8f));
  video_button = add(design_sprite("video_button.png", {710, 960}, 0.85f), "video_button");
  video_button->run_action(pulse(0.5f, 0.75f, 0.85f));
  more_button = add(design_sprite("More_Button.png", {710, 160}, 0.85f), "more_button");
  more_button->run_action(pulse(0.5f, 0.75f, 0.85f));

  finish_build();
  return true;
}

// Independent tests in a fixed order. A pick takes no lock: the chosen sign, Home, More, Video
// and Back stay live until the activity opens.
bool level_screen::touch_down(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  if (hit(home_button, touch)) leave_for_main_menu("click.mp3");
  for (std::int32_t activity = 1; activity <= 3; ++activity) {
    if (hit(this->*kActivities[activity - 1].button, touch)) choose(activity);
  }
  return true;
}

// A repeated pick repeats these steps; the pending burst and switch are not postponed.
void level_screen::choose(std::int32_t activity) {
  // Until the first pick a sign runs only its slide-in and its swing, so a second action means
  // the signs are still sliding in. Their slide-ins would carry the chosen sign back to its place
  // and the parked ones back into reach: they end here, and the signs swing on.
  if (mode == 0 && (this->*kActivities[activity - 1].button)->running_actions() > 1) {
    for (const ActivityRow& row : kActivities) {
      eng::Sprite* sign = this->*row.button;
      sign->stop_all_actions();
      sign->run_action(swing(row.swing_seconds));
    }
  }
  mode = activity;
  eng::engine().play_effect("click.mp3");
  for (std::int32_t other = 1; other <= 3; ++other) {
    eng::Sprite* sign = this->*kActivities[other - 1].button;
    if (other == activity)
      sign->run_action(eng::move_to(0.5f, design(384, 700)));  // the swing goes on
    else
      sign->set_position(kParked);
  }
  schedule_once<&level_screen::particle>(0.5f);
  switch (activity) {
    case 1:
      schedule_once<&level_screen::spa_replace>(2.0f);
      break;
    case 2:
      schedule_once<&level_screen::makeup_replace>(2.0f);
      break;
    case 3:
      schedule_once<&level_screen::dress_replace>(2.0f);
      break;
  }
}

void level_screen::back_key(int key_code) {
  if (back_pressed(key_code)) leave_for_main_menu();
}

void level_screen::leave_for_main_menu(const char* sound) {
  leaving = true;
  go_to_main_menu(sound);
}

// ---- the pick's one-shot callbacks --------------------------------------------------------------

void level_screen::particle(float) {
  if (mode < 1 || mode > 3) return;
  const ActivityRow& row = kActivities[mode - 1];
  // Absolute scales: the sign ends at full size, larger than its 0.85 start.
  (this->*row.button)
      ->run_action(eng::sequence(eng::scale_to(0.5f, 1.1f), eng::scale_to(0.5f, 1.0f),
                                 eng::scale_to(0.5f, 1.1f), eng::scale_to(0.5f, 1.0f)));
  take_over(burst, design_particles(row.burst_file, {384, 512}), "burst", 5);
}

void level_screen::spa_replace(float) {
  if (!leaving) go_to_activity(Activity::spa);
}
void level_screen::makeup_replace(float) {
  if (!leaving) go_to_activity(Activity::makeup);
}
void level_screen::dress_replace(float) {
  if (!leaving) go_to_activity(Activity::dressup);
}
