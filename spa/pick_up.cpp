// Picking up and putting down the spa's tools: a touch on the current stage's tray button
// brings its tool to the finger, and every lift settles the current stage (puts the tool back,
// tests its task and moves the stage on). One mechanism each, read from the stage table.
#include "engine/runtime/engine.h"
#include "spa/stages.h"

namespace spa {
namespace {

// Where a picked-up tray button waits, outside the visible strip.
constexpr eng::Vec2 kButtonAway{2000, 2000};

// A cream tool's tip waits this far below its parked tool.
constexpr float kTipBelowTool = 200;

}  // namespace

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

void spa_screen_playarea::send_home(int s) { kit(s).button.of(*this)->set_position(home_of(s)); }

void spa_screen_playarea::end_stage_later(int s) {
  const spa::Ending& ending = kit(s).ending;
  ending.schedule(*this, ending.delay);
}

void spa_screen_playarea::park_tool(int s, TipGoes tip_goes) {
  const spa::Stage& k = kit(s);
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
  if (stage < 1 || stage > spa::kStageCount) return;  // the finished treatment has no tool left
  const int s = stage;
  const spa::Stage& k = kit(s);
  eng::Sprite* button = k.button.of(*this);
  if (!hit(button, touch)) return;  // the touch taken in the tray's space
  const spa::PickUp& rule = k.pick_up;

  if (!rule.keeps_button_and_sound) button->stop_all_actions();  // ends its cue pulse
  active_tool = s;
  if (!rule.keeps_button_and_sound) work_sound_state = 1;
  eng::engine().play_effect("click.mp3");

  // The tool appears where its button is drawn, the tray's slide taken into account.
  eng::Sprite* tool = this->*k.tool;
  tool->set_position(tool_tray->to_parent().apply(button->position()));
  if (rule.spray_and_tip) {
    (this->*k.follower)->set_position(tool->position() + spa::kShowerSpray);
    (this->*k.tip)->set_position(tool->position() + spa::kFirstShowerTip);
  }
  // A second pick while the callback is pending neither postpones it nor adds a run.
  if (k.ending.armed_at_pick_up) end_stage_later(s);

  if (!rule.button_stays) button->set_position(spa::kButtonAway);
}

// ---- put-down: every lift that reaches the screen settles the current stage --------------------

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
  const spa::Stage& k = kit(s);
  const spa::Settle& rule = k.settle;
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
      put_back = spa::meets(tool, this->*k.target);
      if (put_back) tool->set_position(spa::kSliceAway);
      break;
    case spa::PutBack::right_slice:
      tool->set_position(spa::kSliceAway);
      break;
  }

  if (rule.eyelids != spa::Eyelids::unchanged)
    closed_eyes->set_visible(rule.eyelids == spa::Eyelids::shown);

  if (task_complete(*this, rule.task, k.target ? this->*k.target : nullptr)) {
    if (rule.stop_all_on_success) e.stop_all_effects();
    if (rule.success_sound) e.play_effect(rule.success_sound);
    stage = s + 1;
  }

  if (rule.hand == spa::Hand::put_down ||
      (rule.hand == spa::Hand::put_down_if_put_back && put_back))
    active_tool = kNoTool;
}
