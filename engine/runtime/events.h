// Event dispatcher: delivers the single touch and key releases to listeners attached to nodes,
// in the order of the running scene's tree (front-most first). It has an off switch: while off,
// no touch or key event is delivered, including the lift of a touch that is already down.
#pragma once

#include <functional>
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
  };
  std::vector<Entry> touch_;
  bool enabled_ = true;
};

}  // namespace eng
