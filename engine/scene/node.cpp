// Node tree: cached transforms, bounding boxes, children in z order, deferred removal, and the
// node's share of the engine's timers, actions and listeners (all of which die with the node).
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scheduler.h"

namespace eng {
namespace {

std::uint64_t next_arrival = 0;

// Stops everything the engine runs for a subtree that is about to go.
void silence(Node& node, Engine& e) {
  e.scheduler().remove_all(&node);
  e.actions().remove_all(&node);
  e.events().remove_listeners(&node);
  for (const auto& child : node.children()) silence(*child, e);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
  if (!Engine::exists()) return;
  Engine& e = engine();
  e.scheduler().remove_all(this);
  e.actions().remove_all(this);
  e.events().remove_listeners(this);
  e.loop().forget(this);
}

// ---- geometry ---------------------------------------------------------------------------------

void Node::mark_dirty() { dirty_ = true; }

void Node::set_position(Vec2 p) {
  position_ = p;
  mark_dirty();
}

void Node::set_anchor(Vec2 a) {
  anchor_ = a;
  mark_dirty();
}

void Node::set_scale(float s) { set_scale(s, s); }

void Node::set_scale(float sx, float sy) {
  scale_x_ = sx;
  scale_y_ = sy;
  mark_dirty();
}

void Node::set_scale_x(float sx) {
  scale_x_ = sx;
  mark_dirty();
}

void Node::set_scale_y(float sy) {
  scale_y_ = sy;
  mark_dirty();
}

void Node::set_rotation(float degrees) {
  rotation_ = degrees;
  mark_dirty();
}

void Node::set_content_size(Size s) {
  content_size_ = s;
  mark_dirty();
}

void Node::set_anchor_is_pivot_only(bool on) {
  anchor_is_pivot_only_ = on;
  mark_dirty();
}

const Affine& Node::to_parent() const {
  if (dirty_) {
    const Vec2 pivot{anchor_.x * content_size_.width, anchor_.y * content_size_.height};
    // translate(position) * R * S * translate(-pivot); when the anchor is only the pivot, the
    // position places the lower left corner, so the pivot is added back first.
    Affine m = Affine::translation(position_.x + (anchor_is_pivot_only_ ? pivot.x : 0),
                                   position_.y + (anchor_is_pivot_only_ ? pivot.y : 0));
    if (rotation_ != 0) m = m * Affine::rotation(rotation_);
    if (scale_x_ != 1 || scale_y_ != 1) m = m * Affine::scaling(scale_x_, scale_y_);
    if (pivot.x != 0 || pivot.y != 0) m = m * Affine::translation(-pivot.x, -pivot.y);
    to_parent_ = m;
    dirty_ = false;
  }
  return to_parent_;
}

Affine Node::to_world() const {
  Affine m = to_parent();
  for (const Node* p = parent_; p; p = p->parent_) m = p->to_parent() * m;
  return m;
}

Vec2 Node::to_node_space(Vec2 world) const { return to_world().inverse().apply(world); }

Rect Node::bounding_box() const {
  return to_parent().apply(Rect{0, 0, content_size_.width, content_size_.height});
}

Rect Node::world_box() const {
  return to_world().apply(Rect{0, 0, content_size_.width, content_size_.height});
}

// ---- tree -------------------------------------------------------------------------------------

void Node::adopt(std::unique_ptr<Node> child, int z) {
  if (!child) return;
  child->parent_ = this;
  child->z_order_ = z;
  child->arrival_ = ++next_arrival;
  // After every child of the same or lower z: equal z keeps the order of adding.
  auto at =
      std::upper_bound(children_.begin(), children_.end(), z,
                       [](int key, const std::unique_ptr<Node>& n) { return key < n->z_order_; });
  children_.insert(at, std::move(child));
}

Node* Node::find(const std::string& name) {
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (Node* hit = child->find(name)) return hit;
  }
  return nullptr;
}

void Node::remove_from_parent() {
  if (!parent_) return;
  if (Engine::exists() && engine().loop().walking()) {
    silence(*this, engine());
    engine().loop().defer_removal(this);
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  if (it == siblings.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  self.reset();
}

// ---- actions and timers -----------------------------------------------------------------------

void Node::run_action(std::unique_ptr<Action> action) {
  if (action) engine().actions().add(this, std::move(action));
}

void Node::stop_all_actions() { engine().actions().remove_all(this); }

int Node::running_actions() const { return engine().actions().count(this); }

void Node::schedule_once(const void* key, std::function<void(float)> callback, float delay) {
  engine().scheduler().schedule_once(this, key, std::move(callback), delay);
}

bool Node::is_scheduled(const void* key) const {
  return engine().scheduler().is_scheduled(this, key);
}

void Node::set_wants_update(bool on) { wants_update_ = on; }

}  // namespace eng
