// Timers and actions of the frame loop, keyed by node. Both die with their node; the frame loop
// advances them once a frame. Internal to the engine: the game uses Node's methods.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Node;
class Action;

class Scheduler {
 public:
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
  };
  std::vector<Timer> timers_;
  bool advancing_ = false;
  std::vector<Timer> added_while_advancing_;
};

class ActionManager {
 public:
  void add(Node* target, std::unique_ptr<Action> action);
  void remove_all(const Node* target);
  int count(const Node* target) const;
  void advance(float dt);

 private:
  struct Running {
    Node* target;
    std::unique_ptr<Action> action;
    bool dead = false;
  };
  std::vector<Running> running_;
  bool advancing_ = false;
  std::vector<Running> added_while_advancing_;
};

}  // namespace eng
