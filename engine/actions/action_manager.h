// The running actions of the frame loop, keyed by node: they die with their node, and the frame
// loop advances them once a frame. Internal to the engine: the game uses Node's methods.
// Depends on: engine/actions/actions.h, engine/runtime/timed_list.h.
//
// add starts an action at once (it reads its start values then); it first steps in the next
// frame, so a 1 s action started in frame F lands on its target in frame F + 60. Actions step in
// order of starting; a finished or stopped action is destroyed at the end of the frame's step,
// never inside its own step.
#pragma once

#include <memory>

#include "engine/actions/actions.h"
#include "engine/runtime/timed_list.h"

namespace eng {

class ActionManager {
 public:
  ActionManager() = default;
  explicit ActionManager(FrameClock clock) : running_(std::move(clock)) {}
  void add(Node* target, std::unique_ptr<Action> action);
  void remove_all(const Node* target) { running_.remove_all(target); }
  int count(const Node* target) const { return running_.count(target); }
  void advance(float dt);
  // True when the action being stepped right now was stopped during its step (a callback in it
  // stopped its node's actions): sequences and repeats then take no further step.
  static bool stepping_stopped();

 private:
  TimedList<std::unique_ptr<Action>> running_;
};

}  // namespace eng
