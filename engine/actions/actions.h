// Timed actions run on nodes: move, scale, rotate, delay, sequence, repeat forever, back-in-out
// easing, frame animation, call. A finite action lands exactly on its target when it ends (scales
// are compared with ==). Actions belong to their node and die with it.
// Depends on: engine/base/geometry.h; actions.cpp on engine/scene (node, sprite) and the action
// manager.
//
// Behaviour:
// - run_action starts an action at once (it reads its start values then); it first advances in
//   the next frame, so a 1 s action started in frame F lands on its target in frame F + 60.
// - At the end move/scale/rotate put their end value itself, never start + delta * 1.
// - rotate_to turns the short way; it counts from (target - turn), which differs from the node's
//   angle by whole turns only, so it ends exactly on `degrees`. rotate_by adds to the start.
// - sequence hands the time a finished step leaves over to the next step in the same frame;
//   instant steps (call) after a finished step run in that frame too. repeat_forever runs fresh
//   copies (clone) of its pattern, carrying left-over time into the next round.
// - A step that reaches its end within 1e-4 s of a frame boundary (the scheduler's tolerance)
//   ends exactly in that frame and leaves nothing over, so the next step starts from the exact
//   end value: a pulse of two 0.5 s scale_to steps at 60 frames a second shows each target
//   itself in every 30th frame. Only more than 1e-4 s left over carries into the next step or
//   round.
// - back_in_out eases move/scale/rotate/delay/animate_frames with the standard back-in-out
//   curve (overshoot 1.70158 * 1.525); other actions passed to it run unchanged.
// - animate_frames shows frame i during [i, i + 1) * seconds_per_frame (frame 0 at once) by
//   Sprite::set_texture through the cache; on anything but a sprite it only waits.
// - A callback that stops its own node's actions ends the sequence it is in at once.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Called once when the action starts on `target` (reads start values such as the position).
  virtual void start(Node& target) = 0;
  // Advances by `dt` seconds; returns the time left over when the action finished during this
  // step (>= 0), or a negative value while it is still running.
  virtual float step(float dt) = 0;
  virtual bool done() const = 0;
  virtual float duration() const = 0;  // < 0 for endless actions
  virtual std::unique_ptr<Action> clone() const = 0;
};

// Factories. Durations in seconds, angles in degrees (clockwise), points in the parent's space.
std::unique_ptr<Action> move_to(float seconds, Vec2 target);
std::unique_ptr<Action> move_by(float seconds, Vec2 delta);
std::unique_ptr<Action> scale_to(float seconds, float scale);
std::unique_ptr<Action> scale_to(float seconds, float scale_x, float scale_y);
std::unique_ptr<Action> rotate_to(float seconds, float degrees);  // shortest way round
std::unique_ptr<Action> rotate_by(float seconds, float degrees);
std::unique_ptr<Action> delay(float seconds);
std::unique_ptr<Action> call(std::function<void()> fn);  // instant
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps);
std::unique_ptr<Action> repeat_forever(std::unique_ptr<Action> inner);
// Back-in-out easing of a finite action (overshoots slightly at both ends).
std::unique_ptr<Action> back_in_out(std::unique_ptr<Action> inner);
// Shows the image files in turn on a sprite, `seconds_per_frame` each; with `restore`, the
// sprite's picture before the animation comes back at the end.
std::unique_ptr<Action> animate_frames(float seconds_per_frame, std::vector<std::string> files,
                                       bool restore);

// Variadic convenience: sequence(move_to(...), delay(...), ...).
template <class... A>
std::unique_ptr<Action> sequence(std::unique_ptr<A>... steps) {
  std::vector<std::unique_ptr<Action>> v;
  (v.push_back(std::move(steps)), ...);
  return sequence(std::move(v));
}

}  // namespace eng
