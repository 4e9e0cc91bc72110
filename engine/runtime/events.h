// Event dispatcher: delivers the single touch and key releases to listeners attached to nodes,
// in the order of the running scene's tree (front-most first). It has an off switch: while off,
// no touch or key event is delivered, including the lift of a touch that is already down.
// Depends on: engine/base/geometry.h; events.cpp on the engine object and engine/scene/layer.h
// (the running scene's tree).
//
// Behaviour:
// - Touch listeners are heard in reverse drawing order of the running scene (the last drawn
//   first; listeners of one node in the order they were added). Visibility does not matter here:
//   a menu checks its own. Listeners of nodes outside the running scene hear nothing.
// - One touch at a time: a began while a touch is down is ignored, and so are moved and ended
//   with no touch down. A listener whose began returns true hears that touch's moved and ended;
//   when it also swallows, listeners behind it do not hear the began.
// - Off: nothing is delivered, neither touches (the moved and ended of a touch already down
//   included) nor key releases. The touch still ends when the finger lifts, so the next touch
//   after switching on works. Every set_enabled call is traced, changed or not.
// - Key releases go to every Layer with keys enabled in the running scene, depth first (parent
//   before children, children in drawing order).
// - Removals during a dispatch are deferred to its end (see FrameLoop::begin_walk).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class Node;

struct Touch {
  Vec2 view;   // window pixels, y down
  Vec2 world;  // design points, y up
  Vec2 location() const { return world; }
};

struct TouchListener {
  // Return true to receive the move and end events of this touch.
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  bool swallow = false;  // true: listeners behind this one do not get a touch it claimed
};

class EventDispatcher {
 public:
  // Every call is traced as `input on` or `input off`.
  void set_enabled(bool on);
  bool enabled() const { return enabled_; }

  // Listeners live as long as their owner node; they are removed when it dies.
  void add_touch_listener(Node* owner, TouchListener listener);
  void remove_listeners(Node* owner);

  // Called by the frame loop with the queued input of a frame.
  enum class Phase { began, moved, ended };
  void dispatch_touch(Phase phase, const Touch& touch, Node* scene_root);
  void dispatch_key_release(int key_code, Node* scene_root);

 private:
  struct Entry {
    Node* owner;
    TouchListener listener;
    bool claimed = false;  // began returned true for the current touch
    bool dead = false;     // its owner died; a dispatch in progress skips it
  };
  using EntryRef = std::shared_ptr<Entry>;
  // Live listeners whose owner is in the running scene, front-most first.
  std::vector<EntryRef> in_front_order(Node* scene_root) const;
  std::vector<EntryRef> touch_;  // shared, so a dispatch keeps its snapshot valid
  bool enabled_ = true;
  bool touch_down_ = false;  // the single touch is down (tracked even while switched off)
};

}  // namespace eng
