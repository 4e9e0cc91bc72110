// One-shot timers and running actions, advanced once a frame and keyed by node.
//
// Time counts from the frame in which a timer or action was started: that frame itself adds no
// time, every later frame adds its interval. So a callback scheduled with 0.5 s in frame F runs
// in frame F + 30, wherever in frame F it was scheduled (input, another callback, an action), and
// an action of 1 s started in frame F lands on its target in frame F + 60.
#include "engine/runtime/scheduler.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/base/format.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

// Sixty frames of 1/60 s add up to a little less than one second in floats; a timer is due when
// it is this close to its delay.
constexpr float kDueSlack = 1e-4f;

}  // namespace

// ---- Scheduler --------------------------------------------------------------------------------

long Scheduler::now() const { return clock_ ? clock_() : advances_; }

void Scheduler::schedule_once(Node* target, const void* key, std::function<void(float)> fn,
                              float delay) {
  auto pending = [&](const std::vector<Timer>& list) -> const Timer* {
    for (const Timer& t : list) {
      if (!t.dead && t.target == target && t.key == key) return &t;
    }
    return nullptr;
  };
  const Timer* existing = pending(timers_);
  if (!existing) existing = pending(added_while_advancing_);
  if (existing) {
    // Still pending: it keeps its first delay and runs once.
    if (Engine::exists()) {
      engine().log(
          format("schedule: callback already pending (%.4f s); kept, new delay %.4f s ignored",
                 existing->delay, delay));
    }
    return;
  }
  Timer t{target, key, std::move(fn), delay < 0 ? 0 : delay};
  t.born = now();
  (advancing_ ? added_while_advancing_ : timers_).push_back(std::move(t));
}

bool Scheduler::is_scheduled(const Node* target, const void* key) const {
  for (const auto* list : {&timers_, &added_while_advancing_}) {
    for (const Timer& t : *list) {
      if (!t.dead && t.target == target && t.key == key) return true;
    }
  }
  return false;
}

void Scheduler::remove_all(const Node* target) {
  if (advancing_) {
    for (Timer& t : timers_) {
      if (t.target == target) t.dead = true;
    }
    for (Timer& t : added_while_advancing_) {
      if (t.target == target) t.dead = true;
    }
    return;
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.target == target; }),
                timers_.end());
}

void Scheduler::advance(float dt) {
  if (advancing_) return;  // a callback cannot advance time from inside
  if (!clock_) ++advances_;
  const long frame = now();
  advancing_ = true;
  // Callbacks may schedule (into added_while_advancing_) or kill timers (flags only), so the
  // vector is not resized while it is walked.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (t.dead || t.born >= frame) continue;
    t.elapsed += dt;
    if (t.elapsed + kDueSlack < t.delay) continue;
    t.dead = true;
    std::function<void(float)> fn = std::move(t.fn);
    float elapsed = t.elapsed;
    if (fn) fn(elapsed);
  }
  advancing_ = false;
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
      timers_.end());
  for (Timer& t : added_while_advancing_) {
    if (!t.dead) timers_.push_back(std::move(t));
  }
  added_while_advancing_.clear();
}

// ---- ActionManager ----------------------------------------------------------------------------

namespace {
const bool* stepping_dead = nullptr;  // the dead flag of the action being stepped
}  // namespace

bool ActionManager::stepping_stopped() { return stepping_dead && *stepping_dead; }

ActionManager::ActionManager() = default;
ActionManager::ActionManager(FrameClock clock) : clock_(std::move(clock)) {}
ActionManager::~ActionManager() = default;

long ActionManager::now() const { return clock_ ? clock_() : advances_; }

void ActionManager::add(Node* target, std::unique_ptr<Action> action) {
  if (!target || !action) return;
  action->start(*target);
  Running r{target, std::move(action)};
  r.born = now();
  (advancing_ ? added_while_advancing_ : running_).push_back(std::move(r));
}

void ActionManager::remove_all(const Node* target) {
  if (advancing_) {
    for (Running& r : running_) {
      if (r.target == target) r.dead = true;
    }
    for (Running& r : added_while_advancing_) {
      if (r.target == target) r.dead = true;
    }
    return;
  }
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [&](const Running& r) { return r.target == target; }),
                 running_.end());
}

int ActionManager::count(const Node* target) const {
  int n = 0;
  for (const auto* list : {&running_, &added_while_advancing_}) {
    for (const Running& r : *list) {
      if (!r.dead && r.target == target) ++n;
    }
  }
  return n;
}

void ActionManager::advance(float dt) {
  if (advancing_) return;
  if (!clock_) ++advances_;
  const long frame = now();
  advancing_ = true;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Running& r = running_[i];
    if (r.dead || r.born >= frame) continue;
    stepping_dead = &r.dead;
    r.action->step(dt);
    stepping_dead = nullptr;
    if (r.action->done()) r.dead = true;
  }
  advancing_ = false;
  // Finished and stopped actions are destroyed here, never inside their own step.
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.dead; }),
      running_.end());
  for (Running& r : added_while_advancing_) {
    if (!r.dead) running_.push_back(std::move(r));
  }
  added_while_advancing_.clear();
}

}  // namespace eng
