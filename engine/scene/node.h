// Node tree: the base of everything drawn. A node has a position in its parent's space, an
// anchor, separate x/y scale, rotation (degrees, clockwise), opacity, visibility and z-order;
// it owns its children. Transforms are cached behind a dirty flag.
// Depends on: engine/base/geometry.h; node.cpp on the engine object, whose scheduler, action
// manager, event dispatcher and frame loop keep a node's timers, actions and listeners, keyed
// by node.
//
// Behaviour:
// - to_parent = translate(position) * rotate(clockwise degrees) * scale(sx, sy)
//   * translate(-anchor * content_size). With set_anchor_is_pivot_only (scenes, layers, menus):
//   translate(position + pivot) * R * S * translate(-pivot), pivot = anchor * content_size, so
//   the position places the lower left corner and a layer scaled by 0.8 in y squeezes about its
//   middle. Only to_parent is cached; to_world multiplies the chain up to the root each call.
// - bounding_box() is the content rectangle (0, 0, w, h) through to_parent, axis-aligned.
// - Children draw in z order, equal z in the order of adding; children with a negative z draw
//   under their parent. Invisible nodes are skipped with their subtree; opacity multiplies down.
// - remove_from_parent during a frame step or an event dispatch stops the subtree's timers,
//   actions and listeners at once and detaches it when the step ends; otherwise it is immediate.
// - Timers and actions count time from the frame after the one they were started in (see
//   runtime/scheduler.h). A destroyed node's timers, actions and listeners are removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class Action;
struct DrawList;
class TextureCache;

// Colour tint and opacity inherited while collecting draws.
struct DrawState {
  Affine to_window;      // node space -> window pixels (y down)
  float opacity = 1.0f;  // 0..1, product of the ancestors' opacities
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

  // ---- identity -------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // Type shown by the replay tool's dump ("node", "sprite", "label", ...).
  virtual const char* type_name() const { return "node"; }
  // Texture file shown by the dump, or "-" when the node draws none.
  virtual std::string texture_name() const { return "-"; }

  // ---- geometry -------------------------------------------------------------------------
  Vec2 position() const { return position_; }
  void set_position(Vec2 p);
  void set_position(float x, float y) { set_position(Vec2{x, y}); }
  // Anchor in unit coordinates of the content size; (0.5, 0.5) by default.
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 a);
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  void set_scale(float s);
  void set_scale(float sx, float sy);
  void set_scale_x(float sx);
  void set_scale_y(float sy);
  float rotation() const { return rotation_; }
  void set_rotation(float degrees);
  Size content_size() const { return content_size_; }
  void set_content_size(Size s);

  // When set, the anchor is only the pivot of scale and rotation and the position places the
  // node's lower left corner (screens, scenes: a layer scaled by 0.8 shrinks about its centre).
  void set_anchor_is_pivot_only(bool on);

  std::uint8_t opacity() const { return opacity_; }
  void set_opacity(std::uint8_t o) { opacity_ = o; }
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  int z_order() const { return z_order_; }

  // Node space -> parent space.
  const Affine& to_parent() const;
  // Node space -> world (the running scene's space; design points, y up).
  Affine to_world() const;
  // World point -> node space (inverts the whole chain up to the root).
  Vec2 to_node_space(Vec2 world) const;
  // The node's content rectangle in its parent's space after position, anchor, scale, rotation.
  Rect bounding_box() const;
  // The same rectangle in world space.
  Rect world_box() const;

  // ---- tree -----------------------------------------------------------------------------
  Node* parent() const { return parent_; }
  // Adds an owned child at `z`; children draw in z order, equal z in the order of adding.
  // Returns the child, so a screen can keep a non-owning pointer.
  template <class T>
  T* add_child(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  // Children in drawing order.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Depth-first search of this subtree (this node included) for the first node named `name`.
  Node* find(const std::string& name);
  // Detaches and destroys this node (deferred to the end of the frame when the tree is being
  // walked). Its actions and timers die with it.
  void remove_from_parent();

  // ---- actions and timers ---------------------------------------------------------------
  // Runs the action on this node; several actions may run at once on one node.
  void run_action(std::unique_ptr<Action> action);
  void stop_all_actions();
  int running_actions() const;

  // Schedules `callback(elapsed)` once after `delay` seconds. `key` identifies the callback:
  // scheduling a key that is still pending neither postpones it nor adds a second run (it
  // writes a debug line); once run it may be scheduled again. Pending callbacks die with the node.
  void schedule_once(const void* key, std::function<void(float)> callback, float delay);
  // The same for a member function of the node's own class, keyed by the member:
  //   schedule_once<&level_screen::particle>(0.5f);
  template <auto Method>
  void schedule_once(float delay);
  bool is_scheduled(const void* key) const;

  // Per-frame update for nodes that animate themselves (particle systems).
  virtual void update(float /*dt*/) {}
  bool wants_update() const { return wants_update_; }

  // Appends this node's own triangles (not its children's) to `list`.
  virtual void draw_self(DrawList& /*list*/, TextureCache& /*textures*/,
                         const DrawState& /*state*/) {}

 protected:
  void set_wants_update(bool on);

 private:
  void adopt(std::unique_ptr<Node> child, int z);
  void mark_dirty();

  std::string name_;
  Vec2 position_;
  Vec2 anchor_{0.5f, 0.5f};
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  Size content_size_;
  bool anchor_is_pivot_only_ = false;
  std::uint8_t opacity_ = 255;
  bool visible_ = true;
  int z_order_ = 0;
  std::uint64_t arrival_ = 0;  // order of adding, ties of z
  bool wants_update_ = false;

  mutable Affine to_parent_;
  mutable bool dirty_ = true;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
};

// ---- implementation of the member-callback form of schedule_once ---------------------------
namespace detail {
template <class>
struct member_class;
template <class C, class R, class A>
struct member_class<R (C::*)(A)> {
  using type = C;
};
}  // namespace detail

// The member-callback form of schedule_once as a plain function, for tables of callbacks:
// &schedule_member<&Screen::finish> is a void (*)(Screen&, float).
template <auto Method>
void schedule_member(typename detail::member_class<decltype(Method)>::type& node, float delay) {
  node.template schedule_once<Method>(delay);
}

namespace detail {
template <auto Method>
inline const char callback_key = 0;  // one distinct address per member callback
}  // namespace detail

template <auto Method>
void Node::schedule_once(float delay) {
  using C = typename detail::member_class<decltype(Method)>::type;
  static_assert(std::is_base_of_v<Node, C>, "schedule_once needs a member of a node class");
  C* self = static_cast<C*>(this);
  schedule_once(
      &detail::callback_key<Method>, [self](float dt) { (self->*Method)(dt); }, delay);
}

template <auto Method>
const void* callback_key_of() {
  return &detail::callback_key<Method>;
}

}  // namespace eng
