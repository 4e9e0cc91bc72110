// The spa tools while they are dragged: the looping work sound, the job-done finish, and the
// cleansing tools (soap, first shower, the four towels, eye cleaner, pimple
// remover, tweezers). The later tools are in tools_finishing.cpp.
#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace {

using spa::Self;

eng::Rect box(const eng::Node* node) { return node->bounding_box(); }

}  // namespace

// ---- the work sound and the job-done finish -----------------------------------------------------

void spa_screen_playarea::start_work_sound(const char* file, bool stop_all_first) {
  if (work_sound_state != 1) return;
  work_sound_state = 2;
  if (stop_all_first) eng::engine().stop_all_effects();
  eng::engine().play_effect(file, /*loop=*/true);
}

void spa_screen_playarea::finish_tool(int s) {
  const spa::Finish& rule = spa::kit(s).finish;
  eng::Engine& e = eng::engine();

  park_tool(s, rule.tip);
  if (rule.stop_tool_actions) (this->*spa::kit(s).tool)->stop_all_actions();
  if (rule.stop_all_first) e.stop_all_effects();
  e.play_effect(rule.sound);
  closed_eyes->set_visible(false);
  active_tool = kNoTool;
  if (rule.cue) cue(this->*rule.cue);
  if (rule.cheer) complition_particle();
  lock_touches(lock_delay);
  if (rule.advances_stage) stage = s + 1;
}

// ---- soap --------------------------------------------------------------------------------------

void spa_screen_playarea::soap_move(int s, eng::Vec2 point) {
  soap_tool->set_position(point);
  const eng::Rect soap = box(soap_tool);
  const float full = full_size();
  for (int i = 1; i <= spa::count(bubbles); ++i) {
    if (!spa::meets(soap, box(bubbles[i]))) continue;
    closed_eyes->set_visible(true);
    start_work_sound("Cream_playing.mp3", false);
    if (bubbles[i]->scale_x() < full)
      bubbles[i]->run_action(eng::scale_to(0.5f, full));  // a new one on every such move
    else
      bubbles[i]->set_scale(full);
  }
  if (spa::meets(soap, box(dirt_mask))) {
    // 255 is a multiple of 5: the dirt reaches exactly 0 after 51 touching moves.
    dirt_mask->set_opacity(dirt_mask->opacity() != 0 ? dirt_mask->opacity() - 5 : 0);
  }
  // Full means exactly 1.0, not the full size: the finish may come on a move that touches none.
  if (!spa::all_scaled(bubbles, 1.0f)) return;
  for (int i = 1; i <= spa::count(bubbles); ++i) {
    bubbles[i]->run_action(pulse(1.0f, 0.9f, 1.0f));
  }
  finish_tool(s);
}

// ---- first shower ------------------------------------------------------------------------------

void spa_screen_playarea::first_shower_move(int s, eng::Vec2 point) {
  shower1_tool->set_position(point);
  shower1_particles->set_position(point + spa::kShowerSpray);
  shower1_tip->set_position(point + spa::kFirstShowerTip);
  start_work_sound("shower.mp3", true);
  const eng::Rect tip = box(shower1_tip);
  for (int i = 1; i <= spa::count(bubbles); ++i) {
    if (!spa::meets(tip, box(bubbles[i]))) continue;
    bubbles[i]->stop_all_actions();  // ends the breathing
    bubbles[i]->run_action(eng::scale_to(0.2f, 0));
  }
  if (!spa::all_scaled(bubbles, 0.0f)) return;
  for (int i = 1; i <= spa::count(drops); ++i)
    drops[i]->run_action(eng::scale_to(0.2f, full_size()));
  eng::engine().log("water... drop....");
  finish_tool(s);
}

// ---- towels ------------------------------------------------------------------------------------

void spa_screen_playarea::towel_move(int s, eng::Vec2 point) {
  eng::Sprite* towel = this->*spa::kit(s).tool;
  towel->set_position(point);
  start_work_sound("towel_playing.mp3", true);
  const eng::Rect cloth = box(towel);
  for (int i = 1; i <= spa::count(drops); ++i) {
    if (!spa::meets(cloth, box(drops[i]))) continue;
    closed_eyes->set_visible(true);
    drops[i]->run_action(eng::scale_to(0.5f, 0));
  }
  if (spa::all_scaled(drops, 0.0f)) finish_tool(s);
}

// ---- eye cleaner -------------------------------------------------------------------------------

void spa_screen_playarea::eye_cleaner_move(int s, eng::Vec2 point) {
  eye_cleaner_tool->set_position(point);
  eye_cleaner_tip->set_position(point + spa::kEyeCleanerTip);
  const eng::Rect tip = box(eye_cleaner_tip);
  // At most one eye a move, the left one first.
  eng::Sprite* eye = spa::meets(tip, box(swelling_left))    ? swelling_left
                     : spa::meets(tip, box(swelling_right)) ? swelling_right
                                                            : nullptr;
  if (eye) {
    closed_eyes->set_visible(true);
    eye->run_action(eng::scale_to(1.0f, 0));
  }
  if (swelling_left->scale_x() == 0 && swelling_right->scale_x() == 0) finish_tool(s);
}

// ---- pimple remover ----------------------------------------------------------------------------

void spa_screen_playarea::pimple_move(int s, eng::Vec2 point) {
  pimple_tool->set_position(point);
  pimple_tip->set_position(point + spa::kPimpleTip);
  const eng::Rect tip = box(pimple_tip);
  for (int i = 1; i <= spa::count(pimples); ++i) {
    if (!spa::meets(tip, box(pimples[i]))) continue;
    closed_eyes->set_visible(true);
    eng::engine().stop_all_effects();
    pimples[i]->run_action(eng::scale_to(1.0f, 0));
    break;  // at most one pimple a move
  }
  if (spa::all_scaled(pimples, 0.0f)) finish_tool(s);
}

// ---- tweezers ----------------------------------------------------------------------------------

void spa_screen_playarea::plucker_move(int s, eng::Vec2 point) {
  eng::Engine& e = eng::engine();
  plucker_tool->set_position(point);
  plucker_tip->set_position(point + spa::kPluckerTip);
  const eng::Rect tip = box(plucker_tip);
  // Every hair under the tip, a plucked one too: its place still repeats the pluck.
  for (int i = 1; i <= spa::count(hairs); ++i) {
    if (!spa::meets(tip, box(hairs[i]))) continue;
    closed_eyes->set_visible(true);
    if (i == 1) e.stop_all_effects();
    if (i >= 8) {
      e.stop_all_effects();
      e.play_effect("ohono.mp3");
    }
    hairs[i]->set_scale(0);
    // Each pluck restarts the snapping animation; stopping the previous one first keeps a
    // wobbling finger from piling up endless animations on the tweezers.
    plucker_tool->stop_all_actions();
    plucker_tool->run_action(eng::repeat_forever(eng::animate_frames(
        0.3f, {"Hair_Remover_Use_02.png", "Hair_Remover_Use_01.png"}, /*restore=*/false)));
    auto burst = eng::ParticleSystem::create("eyebrow.plist");
    burst->set_position(plucker_tip->position());
    burst->set_scale(scale_x, scale_y);
    take_over(MEMBER(pluck_particles), std::move(burst));
  }
  if (spa::all_scaled(hairs, 0.0f)) finish_tool(s);
}
