// Running actions: the bookkeeping is the timed list's; this file steps the actions and tells a
// sequence when a callback inside it stopped its node.
#include "engine/actions/action_manager.h"

namespace eng {
namespace {

const bool* stepping_dead = nullptr;  // the dead flag of the action being stepped

}  // namespace

bool ActionManager::stepping_stopped() { return stepping_dead && *stepping_dead; }

void ActionManager::add(Node* target, std::unique_ptr<Action> action) {
  if (!target || !action) return;
  action->start(*target);
  running_.add(target, std::move(action));
}

void ActionManager::advance(float dt) {
  running_.step([dt](TimedList<std::unique_ptr<Action>>::Entry& r) {
    stepping_dead = &r.dead;
    r.item->step(dt);
    stepping_dead = nullptr;
    if (r.item->done()) r.dead = true;
  });
}

}  // namespace eng
