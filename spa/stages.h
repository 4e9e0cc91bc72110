// The spa's stages as one table, one row a stage in the order of the treatment: the stage's tray
// button, the tool it gives with the tip and spray, steam or shine that follow it, where they
// park, the mask or eye the tool works on, its drag behaviour, and what picking it up, finishing
// its job during the drag and every lift do. The stage count, the tray's pages and the stages the
// code names are all read from the rows. Shared by the screen's files and its tests.
#pragma once

#include <cstddef>
#include <iterator>

#include "spa/spa_screen_playarea.h"

namespace spa {

using S = spa_screen_playarea;
using Self = spa_screen_playarea;
using SpriteMember = eng::Sprite* S::*;
using ParticleMember = eng::ParticleSystem* S::*;
using TipGoes = S::TipGoes;

// A button's place on the tray: (x · scale_x, y · scale_y), or (win_size width + x, y · scale_y)
// for the buttons of page 1, which are laid out from the window's right edge.
struct TrayPlace {
  float x;
  bool after_window;
  float y;
};

// The one-shot callback that ends a stage whose job is not done during the drag, and its delay.
struct Ending {
  void (*schedule)(S& screen, float delay) = nullptr;
  float delay = 0;
  // Armed at the pick-up, such an ending puts the tool away, cheers, shows the button to press
  // next and stops the sounds if told, and moves the stage on. Otherwise the drag arms it and
  // the callback does the rest.
  bool armed_at_pick_up = false;
  SpriteMember cue = nullptr;
  bool stop_all = false;
};

// What the pick-up does besides bringing the tool to the finger.
struct PickUp {
  bool keeps_button_and_sound = false;  // the soap leaves its button's actions and the sound state
  bool button_stays = false;            // the cucumber button serves both slices
  bool spray_and_tip = false;           // a shower brings its spray and tip along at once
};

// What a tool does when its job is complete during the drag.
struct Finish {
  TipGoes tip = TipGoes::with_tool;  // the eye cleaner's tip stays where it was
  bool stop_tool_actions = false;    // the tweezers' plucking animation ends
  bool stop_all_first = true;
  const char* sound = nullptr;
  SpriteMember cue = nullptr;  // the button to press next, if the tool shows one
  bool cheer = true;
  bool advances_stage = false;  // the soap alone moves the stage on during the drag
};

// What every lift that reaches the screen does while the stage is the current one.
enum class PutBack {
  tool,                  // tool, tip and follower parked, button home
  left_slice_if_on_eye,  // the slice leaves the hand only when dropped on the eye
  right_slice,           // the slice leaves the hand wherever it is dropped
};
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
struct Settle {
  bool reset_sound_state = false;
  bool stop_all_first = true;
  PutBack put_back = PutBack::tool;
  TipGoes tip = TipGoes::with_tool;
  const char* put_back_sound = nullptr;  // played before the tool goes back
  const char* put_back_log = nullptr;    // written after it has gone back
  Eyelids eyelids = Eyelids::hidden;
  Task task = Task::none;  // when complete, the stage moves on
  bool stop_all_on_success = false;
  const char* success_sound = nullptr;
  Hand hand = Hand::put_down;  // what happens to active_tool
};

struct Stage {
  const char* name;  // for messages
  // The tray button; its page is the tray page its home lies on.
  Member<S, eng::Sprite*> button;
  const char* button_image;
  TrayPlace home;
  float button_scale = 1;
  // The tool and what follows it.
  SpriteMember tool;
  SpriteMember tip = nullptr;         // null when the tool works with its own box
  ParticleMember follower = nullptr;  // spray, steam or shine that goes with the tool
  float park_x;                       // the tool's (and its tip's) parking X
  float follower_park_x = 0;
  SpriteMember target = nullptr;  // the mask a cream raises or a shower rinses; a slice's eye
  bool fades_per_drop = true;     // a rinse: false when the mask fades only where the water is
  S::ToolMove move;
  PickUp pick_up = {};
  Ending ending = {};
  Finish finish = {};
  Settle settle = {};
  bool ad_when_page_reached = false;  // a first stage of a page: reaching the page asks for an ad
};

// clang-format off
inline constexpr Stage kStages[] = {
    // name; tray button (member, picture, home, scale); tool, tip, follower and their parking;
    // target; drag; pick-up; ending; finish during the drag; settle on a lift; page ad
    {.name = "soap",
     .button = MEMBER(soap_button), .button_image = "Soap_Button.png", .home = {154.38f, false, 258.42f},
     .tool = &S::soap_tool, .park_x = 154.38f, .move = &S::soap_move,
     .pick_up = {.keeps_button_and_sound = true},
     .finish = {.sound = "ohwow.mp3", .cue = &S::shower1_button, .advances_stage = true},
     .settle = {.reset_sound_state = true, .task = Task::bubbles_full, .stop_all_on_success = true, .success_sound = "ohwow.mp3"}},
    {.name = "first shower",
     .button = MEMBER(shower1_button), .button_image = "Shower_Button.png", .home = {414.95f, false, 209.50f},
     .tool = &S::shower1_tool, .tip = &S::shower1_tip, .follower = &S::shower1_particles, .park_x = 414.95f, .follower_park_x = 414.95f,
     .move = &S::first_shower_move,
     .pick_up = {.spray_and_tip = true},
     .finish = {.sound = "cool.mp3", .cue = &S::towel1_button},
     .settle = {.reset_sound_state = true, .task = Task::bubbles_gone, .success_sound = "cool.mp3"}},
    {.name = "first towel",
     .button = MEMBER(towel1_button), .button_image = "Towel_Button.png", .home = {665.54f, false, 195.52f},
     .tool = &S::towel1_tool, .park_x = 665.54f, .move = &S::towel_move,
     .finish = {.sound = "nice1.mp3", .cue = &S::next_button},
     .settle = {.reset_sound_state = true, .task = Task::drops_gone, .stop_all_on_success = true, .success_sound = "nice1.mp3"}},
    {.name = "eye cleaner",
     .button = MEMBER(eye_cleaner_button), .button_image = "eye_dirt_tool_panal.png", .home = {154, true, 177.55f},
     .tool = &S::eye_cleaner_tool, .tip = &S::eye_cleaner_tip, .park_x = 154.38f, .move = &S::eye_cleaner_move,
     .finish = {.tip = TipGoes::stays, .stop_all_first = false, .sound = "ohwow.mp3", .cue = &S::pimple_button},
     .settle = {.task = Task::eyes_gone, .stop_all_on_success = true, .success_sound = "nice1.mp3"}},
    {.name = "pimple remover",
     .button = MEMBER(pimple_button), .button_image = "Pimple_Remover_Button.png", .home = {414, true, 177.55f},
     .tool = &S::pimple_tool, .tip = &S::pimple_tip, .park_x = 665.54f, .move = &S::pimple_move,
     .finish = {.sound = "ohwow.mp3", .cue = &S::plucker_button},
     .settle = {.task = Task::pimples_gone, .stop_all_on_success = true, .success_sound = "nice1.mp3"}},
    {.name = "tweezers",
     .button = MEMBER(plucker_button), .button_image = "Plucker_Button.png", .home = {665, true, 177.55f},
     .tool = &S::plucker_tool, .tip = &S::plucker_tip, .park_x = 660.54f, .move = &S::plucker_move,
     .finish = {.stop_tool_actions = true, .sound = "ohwow.mp3", .cheer = false},
     .settle = {.task = Task::hairs_gone, .stop_all_on_success = true, .success_sound = "nice1.mp3"}},
    // Held over its target until the test 2 s after the first move.
    {.name = "steamer",
     .button = MEMBER(steamer_button), .button_image = "Steamer_Button.png", .home = {1736, false, 258.42f},
     .tool = &S::steamer_tool, .follower = &S::steam_particles, .park_x = 190.95f, .follower_park_x = 170.95f,
     .move = &S::steamer_move,
     .ending = {.schedule = &eng::schedule_member<&S::tool_7_complitions>, .delay = 2.0f},
     .settle = {.reset_sound_state = true, .eyelids = Eyelids::unchanged, .hand = Hand::unchanged},
     .ad_when_page_reached = true},
    // Each slice moves the stage on 1 s (left) or 2 s (right) after it lies on its eye.
    {.name = "left slice",
     .button = MEMBER(cucumber_button), .button_image = "cucumber_panal.png", .home = {2116, false, 200.42f},
     .tool = &S::cucumber_left_tool, .park_x = 665.54f, .target = &S::cucumber_left_on_eye, .move = &S::cucumber_move,
     .pick_up = {.button_stays = true},
     .ending = {.schedule = &eng::schedule_member<&S::cucumber_method>, .delay = 1.0f},
     .settle = {.stop_all_first = false, .put_back = PutBack::left_slice_if_on_eye, .eyelids = Eyelids::unchanged, .hand = Hand::put_down_if_put_back}},
    {.name = "right slice",
     .button = MEMBER(cucumber_button), .button_image = "cucumber_panal.png", .home = {2116, false, 200.42f},
     .tool = &S::cucumber_right_tool, .park_x = 665.54f, .target = &S::cucumber_right_on_eye, .move = &S::cucumber_move,
     .pick_up = {.button_stays = true},
     .ending = {.schedule = &eng::schedule_member<&S::cucumber_method2>, .delay = 2.0f},
     .settle = {.stop_all_first = false, .put_back = PutBack::right_slice, .eyelids = Eyelids::unchanged}},
    {.name = "toner",
     .button = MEMBER(toner_button), .button_image = "Facial_Toner_Button.png", .home = {2454, false, 225.42f}, .button_scale = 0.9f,
     .tool = &S::toner_hand, .tip = &S::toner_tip, .park_x = 154.38f, .target = &S::toner_mask, .move = &S::cream_move,
     .finish = {.sound = "ohwow.mp3"},
     .settle = {.reset_sound_state = true, .tip = TipGoes::below_tool, .task = Task::mask_full}},
    {.name = "toner rinse",
     .button = MEMBER(shower2_button), .button_image = "Shower_Button.png", .home = {2714, false, 200.50f},
     .tool = &S::shower2_tool, .tip = &S::shower2_tip, .follower = &S::shower2_particles, .park_x = 414.95f, .follower_park_x = 414.95f,
     .target = &S::toner_mask, .move = &S::rinse_move,
     .pick_up = {.spray_and_tip = true},
     .finish = {.sound = "cool.mp3", .cue = &S::towel2_button},
     .settle = {.reset_sound_state = true, .task = Task::mask_clear, .success_sound = "cool.mp3"}},
    {.name = "second towel",
     .button = MEMBER(towel2_button), .button_image = "Towel_Button.png", .home = {2964, false, 195.52f},
     .tool = &S::towel2_tool, .park_x = 665.54f, .move = &S::towel_move,
     .finish = {.sound = "nice1.mp3", .cue = &S::next_button},
     .settle = {.reset_sound_state = true, .task = Task::drops_gone, .success_sound = "nice1.mp3"}},
    {.name = "lotion",
     .button = MEMBER(lotion_button), .button_image = "Lotion_Mask_Button.png", .home = {3212, false, 225.42f}, .button_scale = 0.9f,
     .tool = &S::lotion_hand, .tip = &S::lotion_tip, .park_x = 154.38f, .target = &S::lotion_mask, .move = &S::cream_move,
     .finish = {.sound = "ohwow.mp3", .cue = &S::shower3_button},
     .settle = {.reset_sound_state = true, .tip = TipGoes::below_tool, .task = Task::mask_full},
     .ad_when_page_reached = true},
    {.name = "lotion rinse",
     .button = MEMBER(shower3_button), .button_image = "Shower_Button.png", .home = {3486, false, 209.50f},
     .tool = &S::shower3_tool, .tip = &S::shower3_tip, .follower = &S::shower3_particles, .park_x = 414.95f, .follower_park_x = 414.95f,
     .target = &S::lotion_mask, .move = &S::rinse_move,
     .pick_up = {.spray_and_tip = true},
     .finish = {.sound = "cool.mp3", .cue = &S::towel3_button},
     .settle = {.reset_sound_state = true, .task = Task::mask_clear}},
    {.name = "third towel",
     .button = MEMBER(towel3_button), .button_image = "Towel_Button.png", .home = {3737, false, 195.52f},
     .tool = &S::towel3_tool, .park_x = 665.54f, .move = &S::towel_move,
     .finish = {.sound = "nice1.mp3", .cue = &S::next_button},
     .settle = {.reset_sound_state = true, .eyelids = Eyelids::shown, .task = Task::drops_gone, .stop_all_on_success = true}},
    {.name = "green mask",
     .button = MEMBER(green_brush_button), .button_image = "Brush_Button1.png", .home = {3980, false, 220.42f}, .button_scale = 0.9f,
     .tool = &S::green_brush_tool, .tip = &S::green_brush_tip, .park_x = 154.38f, .target = &S::green_mask, .move = &S::cream_move,
     .finish = {.sound = "ohwow.mp3", .cue = &S::shower4_button},
     .settle = {.reset_sound_state = true, .tip = TipGoes::below_tool, .task = Task::mask_full, .stop_all_on_success = true}},
    // The green mask fades only where the water falls on it.
    {.name = "green mask rinse",
     .button = MEMBER(shower4_button), .button_image = "Shower_Button.png", .home = {4254, false, 209.50f},
     .tool = &S::shower4_tool, .tip = &S::shower4_tip, .follower = &S::shower4_particles, .park_x = 414.95f, .follower_park_x = 414.95f,
     .target = &S::green_mask, .fades_per_drop = false, .move = &S::rinse_move,
     .pick_up = {.spray_and_tip = true},
     .finish = {.sound = "cool.mp3", .cue = &S::towel4_button},
     .settle = {.reset_sound_state = true, .task = Task::mask_clear, .stop_all_on_success = true}},
    {.name = "fourth towel",
     .button = MEMBER(towel4_button), .button_image = "Towel_Button.png", .home = {4505, false, 195.52f},
     .tool = &S::towel4_tool, .park_x = 665.54f, .move = &S::towel_move,
     .finish = {.sound = "nice1.mp3", .cue = &S::next_button},
     .settle = {.reset_sound_state = true, .eyelids = Eyelids::shown, .task = Task::drops_gone, .stop_all_on_success = true}},
    // The powder and the final brush end their stage 5 s after the pick-up.
    {.name = "powder",
     .button = MEMBER(powder_button), .button_image = "powder_panal.png", .home = {4808, false, 250.42f}, .button_scale = 0.9f,
     .tool = &S::powder_tool, .follower = &S::shine_particles, .park_x = 190.95f, .follower_park_x = 190.95f, .move = &S::shine_move,
     .ending = {.schedule = &eng::schedule_member<&S::powder_change_var>, .delay = 5.0f, .armed_at_pick_up = true,
                .cue = &S::final_brush_button, .stop_all = true},
     .settle = {.put_back_log = "powder complete", .eyelids = Eyelids::unchanged, .hand = Hand::unchanged},
     .ad_when_page_reached = true},
    {.name = "final brush",
     .button = MEMBER(final_brush_button), .button_image = "Brush_Button_01.png", .home = {5178, false, 220.42f}, .button_scale = 0.9f,
     .tool = &S::final_brush_tool, .follower = &S::shine_particles, .park_x = 190.95f, .follower_park_x = 190.95f, .move = &S::shine_move,
     .ending = {.schedule = &eng::schedule_member<&S::finel_change_var>, .delay = 5.0f, .armed_at_pick_up = true},
     .settle = {.put_back_sound = "ohwow.mp3", .eyelids = Eyelids::unchanged, .hand = Hand::unchanged}},
};
// clang-format on

// Stages count from 1, in the order of the rows.
inline constexpr int kStageCount = static_cast<int>(std::size(kStages));
inline constexpr const Stage& kit(int stage) { return kStages[stage - 1]; }

// The stage whose tool is `tool` (0 when none is).
constexpr int stage_of(SpriteMember tool) {
  for (int s = 1; s <= kStageCount; ++s)
    if (kit(s).tool == tool) return s;
  return 0;
}
// The stages the code names.
inline constexpr int kSteamer = stage_of(&S::steamer_tool);
inline constexpr int kLeftSlice = stage_of(&S::cucumber_left_tool);
inline constexpr int kRightSlice = stage_of(&S::cucumber_right_tool);
inline constexpr int kPowder = stage_of(&S::powder_tool);
inline constexpr int kFinalBrush = stage_of(&S::final_brush_tool);
static_assert(kSteamer > 0 && kLeftSlice > 0 && kRightSlice > 0 && kPowder > 0 && kFinalBrush > 0,
              "every stage the code names has a row");

// The tray page a stage's button lies on: page 1's buttons are laid out from the window's right
// edge, every other button's x is 768 points a page from the tray's start.
constexpr int page_of(const Stage& stage) {
  return stage.home.after_window ? 1 : static_cast<int>(stage.home.x / S::kPageWidth);
}
inline constexpr int kLastPage = page_of(kStages[kStageCount - 1]);
// The first stage whose button lies on `page` (0 when none does).
constexpr int first_stage_on(int page) {
  for (int s = 1; s <= kStageCount; ++s)
    if (page_of(kit(s)) == page) return s;
  return 0;
}

// Offsets of the tips, the points that do a tool's job, from their tools, and of a shower's
// spray from the shower head (points of the screen's space, not scaled). A shower's tip is put at
// kFirstShowerTip when it is picked up; the later showers' tips then follow at kRinseTip, a
// little further left.
inline constexpr eng::Vec2 kShowerSpray{-60, 60};
inline constexpr eng::Vec2 kFirstShowerTip{-65, 70};
inline constexpr eng::Vec2 kRinseTip{-80, 70};
inline constexpr eng::Vec2 kEyeCleanerTip{-45, 80};
inline constexpr eng::Vec2 kPimpleTip{100, 50};
inline constexpr eng::Vec2 kPluckerTip{-80, 10};
// Where a cucumber slice goes when it leaves the hand: out of sight, in the screen's own points.
inline constexpr eng::Vec2 kSliceAway{2000, 2000};

// Rectangles that overlap or touch (a point-sized box on the edge of another still meets it).
bool meets(const eng::Rect& a, const eng::Rect& b);
inline bool meets(const eng::Node* a, const eng::Node* b) {
  return meets(a->bounding_box(), b->bounding_box());
}

// The number of entries of an overlay group, numbered 1..N-1 (entry 0 stays empty).
template <std::size_t N>
constexpr int count(eng::Sprite* const (&)[N]) {
  return static_cast<int>(N) - 1;
}

// True when every entry 1..N-1 of an overlay group has exactly this scale (the task tests
// compare with ==; the engine's scale actions land exactly on their target).
template <std::size_t N>
bool all_scaled(eng::Sprite* const (&group)[N], float scale) {
  for (std::size_t i = 1; i < N; ++i)
    if (group[i]->scale_x() != scale) return false;
  return true;
}

}  // namespace spa
