// One-shot timers: the bookkeeping is the timed list's; this file decides when a timer is due.
#include "engine/runtime/scheduler.h"

#include "engine/base/format.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

// Sixty frames of 1/60 s add up to a little less than one second in floats; a timer is due when
// it is this close to its delay.
constexpr float kDueSlack = 1e-4f;

}  // namespace

const TimedList<Scheduler::Timer>::Entry* Scheduler::pending(const Node* target,
                                                             const void* key) const {
  return timers_.find(target, [key](const Timer& t) { return t.key == key; });
}

void Scheduler::schedule_once(Node* target, const void* key, std::function<void(float)> fn,
                              float delay) {
  if (const auto* existing = pending(target, key)) {
    // Still pending: it keeps its first delay and runs once.
    if (Engine::exists()) {
      engine().log(
          format("schedule: callback already pending (%.4f s); kept, new delay %.4f s ignored",
                 existing->item.delay, delay));
    }
    return;
  }
  timers_.add(target, Timer{key, std::move(fn), delay < 0 ? 0 : delay});
}

bool Scheduler::is_scheduled(const Node* target, const void* key) const {
  return pending(target, key) != nullptr;
}

void Scheduler::advance(float dt) {
  timers_.step([dt](TimedList<Timer>::Entry& e) {
    Timer& t = e.item;
    t.elapsed += dt;
    if (t.elapsed + kDueSlack < t.delay) return;
    // Ended before it runs, so the callback may schedule the same key again.
    e.dead = true;
    std::function<void(float)> fn = std::move(t.fn);
    if (fn) fn(t.elapsed);
  });
}

}  // namespace eng
