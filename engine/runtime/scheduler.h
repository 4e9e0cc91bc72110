// One-shot timers of the frame loop, keyed by node and key; they die with their node, and the
// frame loop advances them once a frame. Internal to the engine: the game uses Node's methods.
// Depends on: engine/runtime/timed_list.h; logs through the engine (engine/runtime/engine.h).
//
// Time counts from the frame in which a timer was scheduled: that frame adds nothing, each later
// frame adds its interval. A timer is due when its time reaches its delay (within 1e-4 s, so sums
// of 1/60 land on the frame they should): 0.5 s scheduled in frame F runs in frame F + 30,
// wherever in frame F it was scheduled. Due callbacks run in order of scheduling; a callback may
// schedule others (they start counting next frame) or replace the scene. Scheduling a (node,
// key) that is still pending keeps the first delay and callback and writes one debug log line.
#pragma once

#include <functional>

#include "engine/runtime/timed_list.h"

namespace eng {

class Scheduler {
 public:
  Scheduler() = default;
  explicit Scheduler(FrameClock clock) : timers_(std::move(clock)) {}
  void schedule_once(Node* target, const void* key, std::function<void(float)> fn, float delay);
  bool is_scheduled(const Node* target, const void* key) const;
  void remove_all(const Node* target) { timers_.remove_all(target); }
  void advance(float dt);  // runs every callback whose time has come, in order of scheduling

 private:
  struct Timer {
    const void* key;
    std::function<void(float)> fn;
    float delay;
    float elapsed = 0;
  };
  const TimedList<Timer>::Entry* pending(const Node* target, const void* key) const;
  TimedList<Timer> timers_;
};

}  // namespace eng
