// Frame-loop controller: the view (window size, design resolution, exact-fit policy), the frame
// interval, the running scene and scene replacement, animation stop/start. One frame delivers the
// queued input, then advances timers, actions and particles, then applies a pending scene change.
// Depends on: engine/base/geometry.h, engine/runtime/events.h, engine/services/renderer.h (the
// draw list); frame_loop.cpp on the engine object, the scheduler, the action manager and
// engine/scene/layer.h.
//
// Behaviour:
// - step(): when stopped returns false and changes nothing (input stays queued). Otherwise the
//   frame number grows by one, then: queued input is delivered (window pixels -> design points
//   through the exact-fit view), timers advance, actions advance, nodes that want updates
//   (particles) update, nodes removed during the frame are detached, and a pending scene
//   replaces the running one (the old one is destroyed with its timers, actions and listeners)
//   and is traced as `scene NAME`, NAME the name of its first child or "scene"; the engine then
//   keeps what the scene wants at hand (Engine::scene_began).
// - run_first runs its scene at once and traces `scene NAME` in the current frame (0 at launch).
// - stop_animation / start_animation trace `anim stop` / `anim start` on every call.
// - Without a view, the window size of the engine stands in for the frame size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/runtime/events.h"
#include "engine/services/renderer.h"

namespace eng {

class Node;
class Scene;

// The name a scene goes by in the trace and the frame log: its first child's (screens are named
// after their class), or "scene".
std::string scene_name(const Scene& scene);

// The surface the game draws on. Its frame size is in pixels; the design resolution with the
// exact-fit policy stretches the design area independently in x and y over the whole frame.
class View {
 public:
  View(std::string name, Size frame_pixels) : name_(std::move(name)), frame_(frame_pixels) {}
  const std::string& name() const { return name_; }
  Size frame_size() const { return frame_; }
  void set_frame_size(Size pixels) { frame_ = pixels; }
  enum class Policy { exact_fit };
  void set_design_resolution(Size design, Policy policy);
  Size design_size() const { return design_; }
  // Window pixels (y down) <-> design points (y up).
  Vec2 to_world(Vec2 view_pixels) const;
  Affine world_to_window() const;

 private:
  std::string name_;
  Size frame_;
  Size design_{768, 1024};
};

class FrameLoop {
 public:
  FrameLoop();
  ~FrameLoop();

  View* view() const { return view_.get(); }
  void set_view(std::unique_ptr<View> view);
  // Visible area in design points (the window size screens read).
  Size visible_size() const;

  void set_show_stats(bool on) { show_stats_ = on; }
  bool show_stats() const { return show_stats_; }
  void set_interval(float seconds) { interval_ = seconds; }
  float interval() const { return interval_; }

  // First scene: runs at once.
  void run_first(std::unique_ptr<Scene> scene);
  // Replaces the running scene at the end of the current frame (no transition); the old scene,
  // its timers and actions die then. A later request in the same frame wins.
  void switch_to(std::unique_ptr<Scene> scene);
  Scene* running_scene() const { return running_.get(); }

  // Traced as `anim stop` / `anim start`. While stopped, frames neither update nor draw; input
  // stays queued until the loop starts again.
  void stop_animation();
  void start_animation();
  bool animating() const { return animating_; }

  // Input from the platform, queued for the next frame.
  void queue_touch(EventDispatcher::Phase phase, Vec2 view_pixels);
  void queue_key_release(int key_code);

  // Runs one frame of `interval()` seconds. Returns false while the animation is stopped.
  bool step();
  long frame() const { return frame_; }

  // Builds the running scene's triangles for the view (the work before raster).
  void build_draw_list(DrawList& out);

  // ---- engine internals: guarding the tree while it is walked ------------------------------
  // While a walk is open (a frame step, an event dispatch), removing a node only detaches it at
  // the close of the outermost walk; the node's timers, actions and listeners stop at once.
  void begin_walk() { ++walk_depth_; }
  void end_walk();
  bool walking() const { return walk_depth_ > 0; }
  void defer_removal(Node* node);
  void forget(Node* node);  // a node being destroyed leaves the deferred list
  // Destroys the scenes (the engine calls it first when it shuts down, while services live).
  void shutdown();
  // True from the start of shutdown: nodes dying then are not leaving for another scene.
  bool shutting_down() const { return shutting_down_; }

 private:
  struct QueuedInput {
    enum class Kind { touch, key } kind;
    EventDispatcher::Phase phase;
    Vec2 view;
    int key;
  };
  void deliver_input();
  void apply_pending_scene();
  void update_nodes(float dt);
  void flush_removals();

  std::unique_ptr<View> view_;
  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> pending_;
  std::vector<std::unique_ptr<Scene>> superseded_;  // pending scenes replaced within a frame
  std::vector<QueuedInput> input_;
  std::vector<Node*> doomed_;
  int walk_depth_ = 0;
  float interval_ = 1.0f / 60;
  bool show_stats_ = false;
  bool animating_ = true;
  bool shutting_down_ = false;
  long frame_ = 0;
};

}  // namespace eng
