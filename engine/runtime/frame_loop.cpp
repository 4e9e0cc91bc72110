// The frame loop: view mapping, running scene and its replacement, input queue, one frame's
// order of work, and the walk of the tree into a draw list.
#include "engine/runtime/frame_loop.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/layer.h"

namespace eng {

// ---- View -------------------------------------------------------------------------------------

void View::set_design_resolution(Size design, Policy /*policy*/) {
  if (design.width > 0 && design.height > 0) design_ = design;
}

Vec2 View::to_world(Vec2 px) const {
  float fw = frame_.width > 0 ? frame_.width : design_.width;
  float fh = frame_.height > 0 ? frame_.height : design_.height;
  return {px.x * design_.width / fw, (fh - px.y) * design_.height / fh};
}

Affine View::world_to_window() const {
  float fw = frame_.width > 0 ? frame_.width : design_.width;
  float fh = frame_.height > 0 ? frame_.height : design_.height;
  return Affine{fw / design_.width, 0, 0, -fh / design_.height, 0, fh};
}

// ---- FrameLoop --------------------------------------------------------------------------------

std::string scene_name(const Scene& scene) {
  if (scene.children().empty() || scene.children().front()->name().empty()) return "scene";
  return scene.children().front()->name();
}

namespace {

// A scene has started running: traced, and the engine keeps what it wants at hand.
void announce_scene(const Scene& scene) {
  const std::string name = scene_name(scene);
  engine().trace("scene", name);
  engine().scene_began(name);
}

void collect_updating(Node& node, std::vector<Node*>& out) {
  if (node.wants_update()) out.push_back(&node);
  for (const auto& child : node.children()) collect_updating(*child, out);
}

// Children with a negative z draw under their parent, the rest above it.
void draw_tree(Node& node, const Affine& parent_to_window, float parent_opacity, DrawList& out,
               TextureCache& textures) {
  if (!node.visible()) return;
  DrawState state;
  state.to_window = parent_to_window * node.to_parent();
  state.opacity = parent_opacity * (node.opacity() / 255.0f);
  const auto& kids = node.children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->z_order() < 0; ++i) {
    draw_tree(*kids[i], state.to_window, state.opacity, out, textures);
  }
  node.draw_self(out, textures, state);
  for (; i < kids.size(); ++i) draw_tree(*kids[i], state.to_window, state.opacity, out, textures);
}

}  // namespace

FrameLoop::FrameLoop() = default;

FrameLoop::~FrameLoop() { shutdown(); }

void FrameLoop::shutdown() {
  shutting_down_ = true;
  input_.clear();
  superseded_.clear();
  pending_.reset();
  running_.reset();
  doomed_.clear();
}

void FrameLoop::set_view(std::unique_ptr<View> view) { view_ = std::move(view); }

Size FrameLoop::visible_size() const { return view_ ? view_->design_size() : Size{768, 1024}; }

void FrameLoop::run_first(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (walking()) {
    switch_to(std::move(scene));
    return;
  }
  std::unique_ptr<Scene> old = std::move(running_);
  running_ = std::move(scene);
  old.reset();
  announce_scene(*running_);
}

void FrameLoop::switch_to(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // The earlier request may still have callbacks on the stack: it dies at the end of the frame.
  if (pending_) superseded_.push_back(std::move(pending_));
  pending_ = std::move(scene);
}

void FrameLoop::stop_animation() {
  animating_ = false;
  engine().trace("anim", "stop");
}

void FrameLoop::start_animation() {
  animating_ = true;
  engine().trace("anim", "start");
}

void FrameLoop::queue_touch(EventDispatcher::Phase phase, Vec2 view_pixels) {
  input_.push_back({QueuedInput::Kind::touch, phase, view_pixels, 0});
}

void FrameLoop::queue_key_release(int key_code) {
  input_.push_back({QueuedInput::Kind::key, EventDispatcher::Phase::ended, {}, key_code});
}

bool FrameLoop::step() {
  if (!animating_) return false;
  ++frame_;
  Engine& e = engine();
  begin_walk();
  deliver_input();
  e.scheduler().advance(interval_);
  e.actions().advance(interval_);
  update_nodes(interval_);
  end_walk();
  apply_pending_scene();
  return true;
}

void FrameLoop::deliver_input() {
  std::vector<QueuedInput> queued;
  queued.swap(input_);  // input queued while delivering waits for the next frame
  EventDispatcher& events = engine().events();
  for (const QueuedInput& q : queued) {
    if (q.kind == QueuedInput::Kind::touch) {
      Touch t;
      t.view = q.view;
      t.world =
          view_ ? view_->to_world(q.view) : View("", engine().window_pixels()).to_world(q.view);
      events.dispatch_touch(q.phase, t, running_.get());
    } else {
      events.dispatch_key_release(q.key, running_.get());
    }
  }
}

void FrameLoop::update_nodes(float dt) {
  if (!running_) return;
  std::vector<Node*> nodes;
  collect_updating(*running_, nodes);
  for (Node* n : nodes) n->update(dt);  // removals are deferred, so the pointers stay valid
}

void FrameLoop::apply_pending_scene() {
  if (!pending_) return;
  std::unique_ptr<Scene> old = std::move(running_);
  running_ = std::move(pending_);
  old.reset();  // the old screen, its timers, actions and listeners die here
  superseded_.clear();
  announce_scene(*running_);
}

void FrameLoop::end_walk() {
  if (walk_depth_ > 0) --walk_depth_;
  if (walk_depth_ == 0) flush_removals();
}

void FrameLoop::defer_removal(Node* node) {
  if (std::find(doomed_.begin(), doomed_.end(), node) == doomed_.end()) doomed_.push_back(node);
}

void FrameLoop::forget(Node* node) {
  if (doomed_.empty()) return;
  doomed_.erase(std::remove(doomed_.begin(), doomed_.end(), node), doomed_.end());
}

void FrameLoop::flush_removals() {
  // Destroying one node may destroy others on the list (its descendants): read the list afresh.
  while (!doomed_.empty()) {
    Node* n = doomed_.back();
    doomed_.pop_back();
    n->remove_from_parent();
  }
}

void FrameLoop::build_draw_list(DrawList& out) {
  out.clear();
  Size target = view_              ? view_->frame_size()
                : Engine::exists() ? engine().window_pixels()
                                   : visible_size();
  out.target_width = static_cast<int>(target.width);
  out.target_height = static_cast<int>(target.height);
  if (!running_) return;
  View fallback("", target);
  const View& view = view_ ? *view_ : fallback;
  draw_tree(*running_, view.world_to_window(), 1.0f, out, engine().textures());
}

}  // namespace eng
