// The mode select.
#include "menus/level_screen.h"

#include <iterator>

#include "app/admob_helper.h"
#include "app/routes.h"
#include "engine/actions/actions.h"

namespace {

using Self = level_screen;

// The activities' signs, indexed by `mode` - 1. They hang from the middle of their top edge,
// slide in from off screen (the sign's design point is where it starts) and swing for ever; a
// pick pulses the sign, shows its burst and opens the activity's screen, named as its layer is.
struct ActivityRow {
  SpriteDef<Self> sign;
  eng::Vec2 target;
  float swing_seconds;
  const char* burst_file;
  const char* screen;
};

constexpr eng::Vec2 kTopMiddle{0.5f, 1.0f};

// clang-format off
constexpr ActivityRow kActivities[] = {
    // sign (member, picture, start, scale, anchor); where it slides to; swing seconds; burst; screen
    {.sign = {.member = MEMBER(spa_button), .file = "Spa_View.png", .at = {-170, 868.414612f}, .scale = both(0.85f), .anchor = kTopMiddle},
     .target = {170, 868.414612f}, .swing_seconds = 1.0f, .burst_file = "ExplodingRing.plist", .screen = "spa_screen_playarea"},
    {.sign = {.member = MEMBER(makeup_button), .file = "Make_Up_View.png", .at = {1000, 868.414612f}, .scale = both(0.85f), .anchor = kTopMiddle},
     .target = {570, 868.414612f}, .swing_seconds = 1.2f, .burst_file = "dress.plist", .screen = "makeover_screen_playarea"},
    {.sign = {.member = MEMBER(dressup_button), .file = "Dress_Up_View.png", .at = {367.027466f, -477.057434f}, .scale = both(0.85f), .anchor = kTopMiddle},
     .target = {367.027466f, 477.057434f}, .swing_seconds = 1.0f, .burst_file = "Complete_Star_Blue_Particle.plist", .screen = "Dressup_playarea"},
};

// The corner buttons, each pulsing between two scales, `pulse_seconds` each way.
struct CornerButton {
  SpriteDef<Self> button;
  float pulse_seconds, first, second;
};
constexpr CornerButton kCornerButtons[] = {
    // button (member, picture, design point, scale); pulse seconds each way, first and second scale
    {.button = {.member = MEMBER(home_button),  .file = "home_btn.png",     .at = {60, 960},  .scale = both(0.9f)},  .pulse_seconds = 0.8f, .first = 0.9f,  .second = 0.8f},
    {.button = {.member = MEMBER(video_button), .file = "video_button.png", .at = {710, 960}, .scale = both(0.85f)}, .pulse_seconds = 0.5f, .first = 0.75f, .second = 0.85f},
    {.button = {.member = MEMBER(more_button),  .file = "More_Button.png",  .at = {710, 160}, .scale = both(0.85f)}, .pulse_seconds = 0.5f, .first = 0.75f, .second = 0.85f},
};
// clang-format on

constexpr SpriteDef<Self> kBackground = {
    .member = MEMBER(background), .file = "Level_Screen_Bg.png", .at = {384, 512}};
constexpr ParticlesDef<Self> kSnow = {
    .member = MEMBER(snow), .file = "snow.plist", .at = {384, 1100}};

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

  place(kBackground);
  place(kSnow);

  for (const ActivityRow& row : kActivities) {
    eng::Sprite* sign = place(row.sign);  // the swing pivots at the middle of the top edge
    sign->run_action(eng::move_to(1.0f, design(row.target)));
    sign->run_action(swing(row.swing_seconds));
  }
  for (const CornerButton& c : kCornerButtons)
    place(c.button)->run_action(pulse(c.pulse_seconds, c.first, c.second));

  finish_build();
  return true;
}

// Independent tests in a fixed order. A pick takes no lock: the chosen sign, Home, More, Video
// and Back stay live until the activity opens.
bool level_screen::touch_down(const eng::Touch& touch) {
  if (hit(more_button, touch)) press_more();
  if (hit(video_button, touch)) press_video();
  if (hit(home_button, touch)) leave_for_main_menu("click.mp3");
  for (std::int32_t activity = 1; activity <= std::ssize(kActivities); ++activity) {
    if (hit(kActivities[activity - 1].sign.member.of(*this), touch)) choose(activity);
  }
  return true;
}

// A repeated pick repeats these steps; the pending burst and switch are not postponed.
void level_screen::choose(std::int32_t activity) {
  const ActivityRow& chosen = kActivities[activity - 1];
  // Until the first pick a sign runs only its slide-in and its swing, so a second action means
  // the signs are still sliding in. Their slide-ins would carry the chosen sign back to its place
  // and the parked ones back into reach: they end here, and the signs swing on.
  if (mode == 0 && chosen.sign.member.of(*this)->running_actions() > 1) {
    for (const ActivityRow& row : kActivities) {
      eng::Sprite* sign = row.sign.member.of(*this);
      sign->stop_all_actions();
      sign->run_action(swing(row.swing_seconds));
    }
  }
  mode = activity;
  eng::engine().play_effect("click.mp3");
  for (const ActivityRow& row : kActivities) {
    eng::Sprite* sign = row.sign.member.of(*this);
    if (&row == &chosen)
      sign->run_action(eng::move_to(0.5f, design(384, 700)));  // the swing goes on
    else
      sign->set_position(kParked);
  }
  schedule_once<&level_screen::particle>(0.5f);
  heading_to(chosen.screen);  // its pictures are decoded while the pick plays
  // One switch per activity, keyed by its row: a repeated pick of the same sign does not
  // postpone it.
  schedule_once(
      &chosen, [this, screen = chosen.screen](float) { open_activity(screen); }, 2.0f);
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
  if (mode < 1 || mode > std::ssize(kActivities)) return;
  const ActivityRow& row = kActivities[mode - 1];
  // Absolute scales: the sign ends at full size, larger than its 0.85 start.
  row.sign.member.of(*this)->run_action(
      eng::sequence(eng::scale_to(0.5f, 1.1f), eng::scale_to(0.5f, 1.0f), eng::scale_to(0.5f, 1.1f),
                    eng::scale_to(0.5f, 1.0f)));
  take_over(MEMBER(burst), design_particles(row.burst_file, {384, 512}), 5);
}

void level_screen::open_activity(const char* screen) {
  if (!leaving) go_to(screen);
}
