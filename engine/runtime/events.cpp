// Event dispatcher: the single touch and key releases, delivered in front-to-back order of the
// running scene's tree, with an off switch that silences everything.
#include "engine/runtime/events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"

namespace eng {
namespace {

// Drawing order of a subtree: children with a negative z before their parent, the rest after.
void number_in_draw_order(const Node& node, std::unordered_map<const Node*, int>& order) {
  const auto& kids = node.children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->z_order() < 0; ++i) number_in_draw_order(*kids[i], order);
  order.emplace(&node, static_cast<int>(order.size()));
  for (; i < kids.size(); ++i) number_in_draw_order(*kids[i], order);
}

void collect_key_layers(Node& node, std::vector<Layer*>& out) {
  if (auto* layer = dynamic_cast<Layer*>(&node); layer && layer->keys_enabled()) {
    out.push_back(layer);
  }
  for (const auto& child : node.children()) collect_key_layers(*child, out);
}

// Keeps nodes alive for the length of a dispatch: removals wait until it ends.
struct WalkGuard {
  WalkGuard() {
    if (Engine::exists()) engine().loop().begin_walk();
  }
  ~WalkGuard() {
    if (Engine::exists()) engine().loop().end_walk();
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};

}  // namespace

void EventDispatcher::set_enabled(bool on) {
  enabled_ = on;
  if (Engine::exists()) engine().trace("input", on ? "on" : "off");
}

void EventDispatcher::add_touch_listener(Node* owner, TouchListener listener) {
  if (!owner) return;
  auto entry = std::make_shared<Entry>(Entry{owner, std::move(listener)});
  touch_.push_back(std::move(entry));
}

void EventDispatcher::remove_listeners(Node* owner) {
  auto gone = [owner](const EntryRef& e) {
    if (e->owner != owner) return false;
    e->dead = true;
    return true;
  };
  touch_.erase(std::remove_if(touch_.begin(), touch_.end(), gone), touch_.end());
}

std::vector<EventDispatcher::EntryRef> EventDispatcher::in_front_order(Node* scene_root) const {
  std::vector<EntryRef> out;
  if (!scene_root) return out;
  std::unordered_map<const Node*, int> order;
  number_in_draw_order(*scene_root, order);
  std::vector<std::pair<int, EntryRef>> ranked;
  for (const EntryRef& e : touch_) {
    auto it = order.find(e->owner);
    if (!e->dead && it != order.end()) ranked.emplace_back(it->second, e);
  }
  // Last drawn first; listeners of one node in the order they were added.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  out.reserve(ranked.size());
  for (auto& r : ranked) out.push_back(std::move(r.second));
  return out;
}

void EventDispatcher::dispatch_touch(Phase phase, const Touch& touch, Node* scene_root) {
  WalkGuard guard;
  switch (phase) {
    case Phase::began: {
      if (touch_down_) return;  // one finger at a time
      touch_down_ = true;
      for (const EntryRef& e : touch_) e->claimed = false;
      if (!enabled_) return;
      for (const EntryRef& e : in_front_order(scene_root)) {
        if (e->dead) continue;
        auto began = e->listener.began;
        bool claim = began && began(touch);
        if (claim && !e->dead) {
          e->claimed = true;
          if (e->listener.swallow) break;
        }
      }
      return;
    }
    case Phase::moved: {
      if (!touch_down_ || !enabled_) return;
      for (const EntryRef& e : in_front_order(scene_root)) {
        if (e->dead || !e->claimed) continue;
        auto moved = e->listener.moved;
        if (moved) moved(touch);
      }
      return;
    }
    case Phase::ended: {
      if (!touch_down_) return;
      touch_down_ = false;
      // While switched off the lift is dropped, and the touch is over all the same.
      if (enabled_) {
        for (const EntryRef& e : in_front_order(scene_root)) {
          if (e->dead || !e->claimed) continue;
          auto ended = e->listener.ended;
          if (ended) ended(touch);
        }
      }
      for (const EntryRef& e : touch_) e->claimed = false;
      return;
    }
  }
}

void EventDispatcher::dispatch_key_release(int key_code, Node* scene_root) {
  WalkGuard guard;
  if (!enabled_ || !scene_root) return;
  std::vector<Layer*> layers;
  collect_key_layers(*scene_root, layers);
  for (Layer* layer : layers) layer->key_released(key_code);
}

}  // namespace eng
