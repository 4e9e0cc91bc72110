// The later spa tools while they are dragged, and the one-shot callbacks that end their stages:
// the steamer, the two cucumber slices, the three cream masks, the three rinsing showers, the
// powder and the final brush.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

// Cream masks rise by 2 a touching move and are full once past 239; rinsed masks fall by 3 a
// touched drop and are clear at 20 or below.
constexpr int kCreamStep = 2;
constexpr int kCreamFullAbove = 239;
constexpr int kRinseStep = 3;
constexpr int kRinseClearAt = 20;

}  // namespace

// ---- steamer ---------------------------------------------------------------------------------

void spa_screen_playarea::steamer_move(int s, eng::Vec2 point) {
  steamer_tool->set_position(point);
  steam_particles->set_position(point);
  start_work_sound("steam_playing.mp3", false);
  // Armed by the first move; moving on neither postpones nor repeats the test.
  end_stage_later(s);
}

void spa_screen_playarea::tool_7_complitions(float) {
  // The steamer must be over the target 2 s after the move that armed the test; a steamer put
  // back already is far away and fails.
  if (stage != spa::kSteamer || !spa::meets(steamer_tool, steam_target)) return;
  stage = spa::kSteamer + 1;
  active_tool = kNoTool;
  park_tool(spa::kSteamer);
  cue(cucumber_button);
  eng::engine().stop_all_effects();
  eng::engine().play_effect("ohwow.mp3");
}

// ---- cucumber slices ---------------------------------------------------------------------------

void spa_screen_playarea::cucumber_move(int s, eng::Vec2 point) {
  eng::Sprite* slice = this->*spa::kit(s).tool;
  eng::Sprite* on_eye = this->*spa::kit(s).target;
  slice->set_position(point);
  if (!spa::meets(slice, on_eye)) return;
  // The slice leaves the hand and shows up on the eye instead.
  slice->set_position(spa::kSliceAway);
  on_eye->set_visible(true);
  active_tool = kNoTool;
  lock_touches(lock_delay);
  end_stage_later(s);
}

void spa_screen_playarea::cucumber_method(float) {
  if (stage != spa::kLeftSlice) return;
  stage = spa::kLeftSlice + 1;
  cue(cucumber_button);  // the same button now gives the right slice
}

void spa_screen_playarea::cucumber_method2(float) {
  if (stage != spa::kRightSlice) return;
  stage = spa::kRightSlice + 1;
  eng::engine().play_effect("cool.mp3");
  for (eng::Sprite* slice :
       {cucumber_right_tool, cucumber_right_on_eye, cucumber_left_tool, cucumber_left_on_eye})
    slice->set_visible(false);
  complition_particle();
  cue(next_button);
}

// ---- cream masks -------------------------------------------------------------------------------

void spa_screen_playarea::cream_move(int s, eng::Vec2 point) {
  const spa::Stage& k = spa::kit(s);
  eng::Sprite* tool = this->*k.tool;
  eng::Sprite* tip = this->*k.tip;
  eng::Sprite* mask = this->*k.target;
  eng::Engine& e = eng::engine();

  tool->set_position(point);
  tip->set_position(point);
  // A move whose tip misses the mask does nothing more, not even the completion test.
  if (!spa::meets(tip, mask)) return;
  closed_eyes->set_visible(true);
  start_work_sound("Cream_playing.mp3", true);
  e.log("cream intersects....");
  // A full mask stays full: a tool picked again before its stage settled (its lift lost to the
  // touch lock) would otherwise wrap the byte from 255 to 1 and undo the whole mask.
  mask->set_opacity(static_cast<std::uint8_t>(std::min(255, mask->opacity() + kCreamStep)));
  if (mask->opacity() > kCreamFullAbove) {
    e.log("opacity increase....");
    mask->set_opacity(255);
    e.stop_all_effects();
  }
  if (mask->opacity() == 255) finish_tool(s);
}

// ---- rinsing showers ---------------------------------------------------------------------------

void spa_screen_playarea::rinse_move(int s, eng::Vec2 point) {
  const spa::Stage& k = spa::kit(s);
  eng::Sprite* shower = this->*k.tool;
  eng::Sprite* tip = this->*k.tip;
  eng::Sprite* mask = this->*k.target;
  eng::Engine& e = eng::engine();

  shower->set_position(point);
  (this->*k.follower)->set_position(point + spa::kShowerSpray);
  tip->set_position(point + spa::kRinseTip);
  start_work_sound("shower.mp3", true);

  // Where the water falls at this move; the drops after a finish still show up under it.
  const eng::Rect water = tip->bounding_box();
  const bool fades_per_drop = k.fades_per_drop;
  auto fade = [&](bool whole_face_wet, eng::Sprite* drop) {
    e.log("intersects....");
    mask->set_opacity(static_cast<std::uint8_t>(mask->opacity() - kRinseStep));
    if (mask->opacity() > kRinseClearAt) return;
    e.log("opacity decres....");
    mask->set_opacity(0);
    if (whole_face_wet)
      for (int i = 1; i <= spa::count(drops); ++i) drops[i]->set_scale(1.0f);
    else
      drop->set_scale(1.0f);
    finish_tool(s);
  };

  for (int i = 1; i <= spa::count(drops); ++i) {
    if (!spa::meets(water, drops[i]->bounding_box())) continue;
    closed_eyes->set_visible(true);
    e.log("water... drop....");
    drops[i]->set_scale(1.0f);  // the drop shows up where the water falls
    if (fades_per_drop && mask->opacity() != 0) fade(false, drops[i]);
  }
  if (!fades_per_drop && spa::meets(water, mask->bounding_box()) && mask->opacity() != 0)
    fade(true, nullptr);
}

// ---- powder and final brush ---------------------------------------------------------------------

void spa_screen_playarea::shine_move(int s, eng::Vec2 point) {
  eng::Sprite* tool = this->*spa::kit(s).tool;
  tool->set_position(point);
  closed_eyes->set_visible(false);
  shine_particles->set_position(point);
}

void spa_screen_playarea::powder_change_var(float) { end_timed_stage(spa::kPowder); }

void spa_screen_playarea::finel_change_var(float) { end_timed_stage(spa::kFinalBrush); }

void spa_screen_playarea::end_timed_stage(int s) {
  if (stage != s) return;  // nothing once the treatment is past this stage
  const spa::Ending& ending = spa::kit(s).ending;
  park_tool(s);
  complition_particle();
  if (ending.cue) cue(this->*ending.cue);
  if (ending.stop_all) eng::engine().stop_all_effects();
  stage = s + 1;  // after the last stage: the treatment is finished
}
