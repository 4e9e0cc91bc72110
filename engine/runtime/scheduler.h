// Timers and actions of the frame loop, keyed by node. Both die with their node; the frame loop
// advances them once a frame. Internal to the engine: the game uses Node's methods.
//
// Time counts from the frame in which a timer or action was started: that frame adds nothing,
// each later frame adds its interval. A timer is due when its time reaches its delay (within
// 1e-4 s, so sums of 1/60 land on the frame they should): 0.5 s scheduled in frame F runs in
// frame F + 30, wherever in frame F it was scheduled. Due callbacks run in order of scheduling;
// a callback may schedule others (they start counting next frame) or replace the scene.
// Scheduling a (node, key) that is still pending keeps the first delay and callback and writes
// one debug log line.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Node;
class Action;

// Reads the number of the frame being run; without one, each advance counts as a frame.
using FrameClock = std::function<long()>;

class Scheduler {
 public:
  Scheduler() = default;
  explicit Scheduler(FrameClock clock) : clock_(std::move(clock)) {}
  void schedule_once(Node* target, const void* key, std::function<void(float)> fn, float delay);
  bool is_scheduled(const Node* target, const void* key) const;
  void remove_all(const Node* target);
  void advance(float dt);  // runs every callback whose time has come, in order of scheduling

 private:
  struct Timer {
    Node* target;
    const void* key;
    std::function<void(float)> fn;
    float delay;
    float elapsed = 0;
    bool dead = false;
    long born = 0;  // frame in which it was scheduled; that frame adds no time
  };
  long now() const;
  FrameClock clock_;
  long advances_ = 0;
  std::vector<Timer> timers_;
  bool advancing_ = false;
  std::vector<Timer> added_while_advancing_;
};

class ActionManager {
 public:
  ActionManager();
  explicit ActionManager(FrameClock clock);
  ~ActionManager();
  void add(Node* target, std::unique_ptr<Action> action);
  void remove_all(const Node* target);
  int count(const Node* target) const;
  void advance(float dt);
  // True when the action being stepped right now was stopped during its step (a callback in it
  // stopped its node's actions): sequences and repeats then take no further step.
  static bool stepping_stopped();

 private:
  struct Running {
    Node* target;
    std::unique_ptr<Action> action;
    bool dead = false;
    long born = 0;  // frame in which it was started; that frame adds no time
  };
  long now() const;
  FrameClock clock_;
  long advances_ = 0;
  std::vector<Running> running_;
  bool advancing_ = false;
  std::vector<Running> added_while_advancing_;
};

}  // namespace eng
