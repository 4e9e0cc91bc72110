// The spa's twenty stages: what each stage's tray button gives, how a tool is picked up from the
// tray, and how a lift puts it down and settles the stage. One pick-up and one settle mechanism,
// both read from the tables below.
#include "spa/stages.h"

#include "engine/runtime/engine.h"

namespace spa {
namespace {

using S = spa_screen_playarea;

// "member" name and pointer, so a table row cannot name one member and point at another.
#define SPA_MEMBER(m) #m, &S::m

// clang-format off
constexpr StageKit kKit[] = {
    {},  // stages count from 1
    // button                         image                         home (tray)                 scale  tool                     tip                  follower               park    follower park  mask             drag
    {SPA_MEMBER(soap_button),        "Soap_Button.png",            {154.38f, false, 258.42f}, 1.0f, &S::soap_tool,           nullptr,             nullptr,               154.38f, 0,            nullptr,         &S::soap_move},
    {SPA_MEMBER(shower1_button),     "Shower_Button.png",          {414.95f, false, 209.50f}, 1.0f, &S::shower1_tool,        &S::shower1_tip,     &S::shower1_particles, 414.95f, 414.95f,      nullptr,         &S::first_shower_move},
    {SPA_MEMBER(towel1_button),      "Towel_Button.png",           {665.54f, false, 195.52f}, 1.0f, &S::towel1_tool,         nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::towel_move},
    {SPA_MEMBER(eye_cleaner_button), "eye_dirt_tool_panal.png",    {154, true, 177.55f},      1.0f, &S::eye_cleaner_tool,    &S::eye_cleaner_tip, nullptr,               154.38f, 0,            nullptr,         &S::eye_cleaner_move},
    {SPA_MEMBER(pimple_button),      "Pimple_Remover_Button.png",  {414, true, 177.55f},      1.0f, &S::pimple_tool,         &S::pimple_tip,      nullptr,               665.54f, 0,            nullptr,         &S::pimple_move},
    {SPA_MEMBER(plucker_button),     "Plucker_Button.png",         {665, true, 177.55f},      1.0f, &S::plucker_tool,        &S::plucker_tip,     nullptr,               660.54f, 0,            nullptr,         &S::plucker_move},
    {SPA_MEMBER(steamer_button),     "Steamer_Button.png",         {1736, false, 258.42f},    1.0f, &S::steamer_tool,        nullptr,             &S::steam_particles,   190.95f, 170.95f,      nullptr,         &S::steamer_move},
    {SPA_MEMBER(cucumber_button),    "cucumber_panal.png",         {2116, false, 200.42f},    1.0f, &S::cucumber_left_tool,  nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::cucumber_move},
    {SPA_MEMBER(cucumber_button),    "cucumber_panal.png",         {2116, false, 200.42f},    1.0f, &S::cucumber_right_tool, nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::cucumber_move},
    {SPA_MEMBER(toner_button),       "Facial_Toner_Button.png",    {2454, false, 225.42f},    0.9f, &S::toner_hand,          &S::toner_tip,       nullptr,               154.38f, 0,            &S::toner_mask,  &S::cream_move},
    {SPA_MEMBER(shower2_button),     "Shower_Button.png",          {2714, false, 200.50f},    1.0f, &S::shower2_tool,        &S::shower2_tip,     &S::shower2_particles, 414.95f, 414.95f,      &S::toner_mask,  &S::rinse_move},
    {SPA_MEMBER(towel2_button),      "Towel_Button.png",           {2964, false, 195.52f},    1.0f, &S::towel2_tool,         nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::towel_move},
    {SPA_MEMBER(lotion_button),      "Lotion_Mask_Button.png",     {3212, false, 225.42f},    0.9f, &S::lotion_hand,         &S::lotion_tip,      nullptr,               154.38f, 0,            &S::lotion_mask, &S::cream_move},
    {SPA_MEMBER(shower3_button),     "Shower_Button.png",          {3486, false, 209.50f},    1.0f, &S::shower3_tool,        &S::shower3_tip,     &S::shower3_particles, 414.95f, 414.95f,      &S::lotion_mask, &S::rinse_move},
    {SPA_MEMBER(towel3_button),      "Towel_Button.png",           {3737, false, 195.52f},    1.0f, &S::towel3_tool,         nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::towel_move},
    {SPA_MEMBER(green_brush_button), "Brush_Button1.png",          {3980, false, 220.42f},    0.9f, &S::green_brush_tool,    &S::green_brush_tip, nullptr,               154.38f, 0,            &S::green_mask,  &S::cream_move},
    {SPA_MEMBER(shower4_button),     "Shower_Button.png",          {4254, false, 209.50f},    1.0f, &S::shower4_tool,        &S::shower4_tip,     &S::shower4_particles, 414.95f, 414.95f,      &S::green_mask,  &S::rinse_move},
    {SPA_MEMBER(towel4_button),      "Towel_Button.png",           {4505, false, 195.52f},    1.0f, &S::towel4_tool,         nullptr,             nullptr,               665.54f, 0,            nullptr,         &S::towel_move},
    {SPA_MEMBER(powder_button),      "powder_panal.png",           {4808, false, 250.42f},    0.9f, &S::powder_tool,         nullptr,             &S::shine_particles,   190.95f, 190.95f,      nullptr,         &S::shine_move},
    {SPA_MEMBER(final_brush_button), "Brush_Button_01.png",        {5178, false, 220.42f},    0.9f, &S::final_brush_tool,    nullptr,             &S::shine_particles,   190.95f, 190.95f,      nullptr,         &S::shine_move},
};
// clang-format on
static_assert(sizeof(kKit) / sizeof(kKit[0]) == 21, "one row per stage, 1..20");

#undef SPA_MEMBER

// ---- pick-up ---------------------------------------------------------------------------------

// The callback a pick-up arms: the powder and the final brush finish their stage 5 s later.
enum class Arms { nothing, powder_change_var, finel_change_var };

struct PickUpRule {
  bool soap;           // the soap leaves its button's actions and the sound state alone
  bool button_stays;   // the cucumber button serves both slices
  bool spray_and_tip;  // a shower brings its spray and tip along at once
  Arms arms;
};

// clang-format off
constexpr PickUpRule kPickUp[] = {
    {},
    /*  1 soap        */ {true,  false, false, Arms::nothing},
    /*  2 shower      */ {false, false, true,  Arms::nothing},
    /*  3 towel       */ {},
    /*  4 eye cleaner */ {},
    /*  5 remover     */ {},
    /*  6 tweezers    */ {},
    /*  7 steamer     */ {},
    /*  8 left slice  */ {false, true,  false, Arms::nothing},
    /*  9 right slice */ {false, true,  false, Arms::nothing},
    /* 10 toner       */ {},
    /* 11 shower      */ {false, false, true,  Arms::nothing},
    /* 12 towel       */ {},
    /* 13 lotion      */ {},
    /* 14 shower      */ {false, false, true,  Arms::nothing},
    /* 15 towel       */ {},
    /* 16 green brush */ {},
    /* 17 shower      */ {false, false, true,  Arms::nothing},
    /* 18 towel       */ {},
    /* 19 powder      */ {false, false, false, Arms::powder_change_var},
    /* 20 final brush */ {false, false, false, Arms::finel_change_var},
};
// clang-format on
static_assert(sizeof(kPickUp) / sizeof(kPickUp[0]) == 21, "one row per stage, 1..20");

// Where a picked-up tray button waits, outside the visible strip.
constexpr eng::Vec2 kButtonAway{2000, 2000};

// ---- put-down --------------------------------------------------------------------------------

enum class PutBack {
  tool,                  // tool, tip and follower parked, button home
  left_slice_if_on_eye,  // the slice leaves the hand only when dropped on the eye
  right_slice,           // the slice leaves the hand wherever it is dropped
};
using TipGoes = S::TipGoes;
enum class Eyelids { unchanged, hidden, shown };
enum class Task {
  none,
  bubbles_full,
  bubbles_gone,
  drops_gone,
  eyes_gone,
  pimples_gone,
  hairs_gone,
  mask_full,
  mask_clear
};
enum class Hand { put_down, unchanged, put_down_if_put_back };

struct SettleRule {
  bool reset_sound_state;
  bool stop_all_first;
  PutBack put_back;
  TipGoes tip;
  const char* put_back_sound;  // played before the tool goes back
  const char* put_back_log;    // written after it has gone back
  Eyelids eyelids;
  Task task;
  bool stop_all_on_success;
  const char* success_sound;
  Hand hand;
};

// clang-format off
constexpr SettleRule kSettle[] = {
    {},
    //          reset  stop   put back                       tip                  sound         log                eyelids            task                stop   sound          active_tool after
    /*  1 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::bubbles_full, true,  "ohwow.mp3",   Hand::put_down},
    /*  2 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::bubbles_gone, false, "cool.mp3",    Hand::put_down},
    /*  3 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::drops_gone,   true,  "nice1.mp3",   Hand::put_down},
    /*  4 */ {false, true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::eyes_gone,    true,  "nice1.mp3",   Hand::put_down},
    /*  5 */ {false, true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::pimples_gone, true,  "nice1.mp3",   Hand::put_down},
    /*  6 */ {false, true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::hairs_gone,   true,  "nice1.mp3",   Hand::put_down},
    /*  7 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::unchanged, Task::none,        false, nullptr,       Hand::unchanged},
    /*  8 */ {false, false, PutBack::left_slice_if_on_eye, TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::unchanged, Task::none,        false, nullptr,       Hand::put_down_if_put_back},
    /*  9 */ {false, false, PutBack::right_slice,          TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::unchanged, Task::none,        false, nullptr,       Hand::put_down},
    /* 10 */ {true,  true,  PutBack::tool,                 TipGoes::below_tool, nullptr,      nullptr,           Eyelids::hidden,   Task::mask_full,    false, nullptr,       Hand::put_down},
    /* 11 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::mask_clear,   false, "cool.mp3",    Hand::put_down},
    /* 12 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::drops_gone,   false, "nice1.mp3",   Hand::put_down},
    /* 13 */ {true,  true,  PutBack::tool,                 TipGoes::below_tool, nullptr,      nullptr,           Eyelids::hidden,   Task::mask_full,    false, nullptr,       Hand::put_down},
    /* 14 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::mask_clear,   false, nullptr,       Hand::put_down},
    /* 15 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::shown,    Task::drops_gone,   true,  nullptr,       Hand::put_down},
    /* 16 */ {true,  true,  PutBack::tool,                 TipGoes::below_tool, nullptr,      nullptr,           Eyelids::hidden,   Task::mask_full,    true,  nullptr,       Hand::put_down},
    /* 17 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::hidden,   Task::mask_clear,   true,  nullptr,       Hand::put_down},
    /* 18 */ {true,  true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      nullptr,           Eyelids::shown,    Task::drops_gone,   true,  nullptr,       Hand::put_down},
    /* 19 */ {false, true,  PutBack::tool,                 TipGoes::with_tool,  nullptr,      "powder complete", Eyelids::unchanged, Task::none,        false, nullptr,       Hand::unchanged},
    /* 20 */ {false, true,  PutBack::tool,                 TipGoes::with_tool,  "ohwow.mp3",  nullptr,           Eyelids::unchanged, Task::none,        false, nullptr,       Hand::unchanged},
};
// clang-format on
static_assert(sizeof(kSettle) / sizeof(kSettle[0]) == 21, "one row per stage, 1..20");

// A cream tool's tip waits this far below its parked tool.
constexpr float kTipBelowTool = 200;

}  // namespace

const StageKit& kit(int stage) { return kKit[stage]; }

bool meets(const eng::Rect& a, const eng::Rect& b) {
  return !(a.max_x() < b.min_x() || b.max_x() < a.min_x() || a.max_y() < b.min_y() ||
           b.max_y() < a.min_y());
}

}  // namespace spa

using spa::kit;

eng::Vec2 spa_screen_playarea::home_of(int s) const {
  const spa::TrayPlace& home = kit(s).home;
  const float x = home.after_window ? win_size.width + home.x : home.x * scale_x;
  return {x, home.y * scale_y};
}

void spa_screen_playarea::send_home(int s) { (this->*kit(s).button)->set_position(home_of(s)); }

void spa_screen_playarea::park_tool(int s, TipGoes tip_goes) {
  const spa::StageKit& k = kit(s);
  eng::Sprite* tool = this->*k.tool;
  tool->set_position(parking(k.park_x));
  if (k.tip && tip_goes != TipGoes::stays) {
    (this->*k.tip)
        ->set_position(tip_goes == TipGoes::below_tool
                           ? tool->position() - eng::Vec2{0, spa::kTipBelowTool}
                           : parking(k.park_x));
  }
  if (k.follower) (this->*k.follower)->set_position(parking(k.follower_park_x));
  send_home(s);
}

// ---- pick-up: the finger touches the current stage's button on the tray ------------------------

void spa_screen_playarea::pick_up(const eng::Touch& touch) {
  if (stage < 1 || stage > 20) return;  // the finished treatment has no tool left
  const int s = stage;
  const spa::StageKit& k = kit(s);
  eng::Sprite* button = this->*k.button;
  if (!hit(button, touch)) return;  // the touch taken in the tray's space
  const spa::PickUpRule& rule = spa::kPickUp[s];

  if (!rule.soap) button->stop_all_actions();  // ends its cue pulse
  active_tool = s;
  if (!rule.soap) work_sound_state = 1;
  eng::engine().play_effect("click.mp3");

  // The tool appears where its button is drawn, the tray's slide taken into account.
  eng::Sprite* tool = this->*k.tool;
  tool->set_position(tool_tray->to_parent().apply(button->position()));
  if (rule.spray_and_tip) {
    (this->*k.follower)->set_position(tool->position() + spa::kShowerSpray);
    (this->*k.tip)->set_position(tool->position() + spa::kFirstShowerTip);
  }
  // A second pick while the callback is pending neither postpones it nor adds a run.
  if (rule.arms == spa::Arms::powder_change_var)
    schedule_once<&spa_screen_playarea::powder_change_var>(5.0f);
  if (rule.arms == spa::Arms::finel_change_var)
    schedule_once<&spa_screen_playarea::finel_change_var>(5.0f);

  if (!rule.button_stays) button->set_position(spa::kButtonAway);
}

// ---- put-down: every lift that reaches the screen settles the current stage --------------------

void spa_screen_playarea::touch_up(const eng::Touch& touch) {
  // Ascending, and each block reads `stage` when it is reached: a block that advances the
  // stage is followed by the next stage's block in the same lift.
  for (int s = 1; s <= 20; ++s)
    if (stage == s) settle(s);
  Screen::touch_up(touch);  // "x= %f  y = %f"
}

namespace {

bool task_complete(const spa_screen_playarea& screen, spa::Task task, eng::Sprite* mask) {
  using spa::Task;
  switch (task) {
    case Task::none:
      return false;
    case Task::bubbles_full:
      return spa::all_scaled(screen.bubbles, 1.0f);
    case Task::bubbles_gone:
      return spa::all_scaled(screen.bubbles, 0.0f);
    case Task::drops_gone:
      return spa::all_scaled(screen.drops, 0.0f);
    case Task::eyes_gone:
      return screen.swelling_left->scale_x() == 0 && screen.swelling_right->scale_x() == 0;
    case Task::pimples_gone:
      return spa::all_scaled(screen.pimples, 0.0f);
    case Task::hairs_gone:
      return spa::all_scaled(screen.hairs, 0.0f);
    case Task::mask_full:
      return mask->opacity() == 255;
    case Task::mask_clear:
      return mask->opacity() == 0;
  }
  return false;
}

}  // namespace

void spa_screen_playarea::settle(int s) {
  const spa::StageKit& k = kit(s);
  const spa::SettleRule& rule = spa::kSettle[s];
  eng::Engine& e = eng::engine();

  if (rule.reset_sound_state) work_sound_state = 1;
  if (rule.stop_all_first) e.stop_all_effects();

  eng::Sprite* tool = this->*k.tool;
  bool put_back = true;
  switch (rule.put_back) {
    case spa::PutBack::tool:
      if (rule.put_back_sound) e.play_effect(rule.put_back_sound);
      park_tool(s, rule.tip);
      if (rule.put_back_log) e.log(rule.put_back_log);
      break;
    case spa::PutBack::left_slice_if_on_eye:
      put_back = spa::meets(tool, cucumber_left_on_eye);
      if (put_back) tool->set_position(spa::kSliceAway);
      break;
    case spa::PutBack::right_slice:
      tool->set_position(spa::kSliceAway);
      break;
  }

  if (rule.eyelids != spa::Eyelids::unchanged)
    closed_eyes->set_visible(rule.eyelids == spa::Eyelids::shown);

  if (task_complete(*this, rule.task, k.mask ? this->*k.mask : nullptr)) {
    if (rule.stop_all_on_success) e.stop_all_effects();
    if (rule.success_sound) e.play_effect(rule.success_sound);
    stage = s + 1;
  }

  if (rule.hand == spa::Hand::put_down ||
      (rule.hand == spa::Hand::put_down_if_put_back && put_back))
    active_tool = kNoTool;
}
