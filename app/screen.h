// Screen skeleton shared by all six screens: the window-size members, the factory and scene
// wrapper, the first and last build steps, nodes placed at design points from definition rows,
// the touch handlers and the Back key, the one hit-test rule (a touch is converted into the space
// of the node it is tested against), the touch lock, the More and Video buttons, and naming of
// member nodes for the replay tool.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/actions/actions.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/events.h"
#include "engine/scene/layer.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"

// A member of a screen class `S` of type T, with the member's own name: the name its node gets,
// by which the replay tool and the tests find it.
template <class S, class T>
struct Member {
  const char* name = nullptr;
  T S::*pointer = nullptr;
  T& of(S& screen) const { return screen.*pointer; }
  const T& of(const S& screen) const { return screen.*pointer; }
};
template <class S, class T>
constexpr Member<S, T> member_of(const char* name, T S::*pointer) {
  return {name, pointer};
}
// `MEMBER(m)`: the member `m` of the class that the alias `Self` names where it is used, named
// after itself, so that a row can never name one member and point at another.
#define MEMBER(m) member_of(#m, &Self::m)

// A sprite a screen places at build. Everything but the member and the picture has a default.
template <class S>
struct SpriteDef {
  Member<S, eng::Sprite*> member;
  const char* file = nullptr;
  eng::Vec2 at{};                // design point
  eng::Vec2 scale{1, 1};         // factors of the screen's scale_x and scale_y
  eng::Vec2 anchor{0.5f, 0.5f};  // the middle
  int z = 0;
  bool visible = true;
  std::uint8_t opacity = 255;
};

// A particle system a screen places at build, scaled by the screen's scale_x and scale_y.
template <class S>
struct ParticlesDef {
  Member<S, eng::ParticleSystem*> member;
  const char* file = nullptr;
  eng::Vec2 at{};  // design point
  int z = 0;
};

// The same factor for x and y, for a SpriteDef's scale.
constexpr eng::Vec2 both(float factor) { return {factor, factor}; }

class Screen : public eng::Layer {
 public:
  eng::Size win_size;
  float scale_x = 0;
  float scale_y = 0;

  // A screen that switched input off and dies before its lifting callback runs (left by a Back
  // key or a tap in the same frame as the lock) switches it back on: the callback dies with the
  // screen, and the menus lift nothing, so input would otherwise stay off for good.
  ~Screen() override;

  // Builds the whole node tree; false only when the base layer cannot be set up.
  virtual bool build() = 0;

  // Touch handlers, bound by the skeleton's touch listener.
  virtual bool touch_down(const eng::Touch& touch);  // returns true for every touch
  virtual void touch_move(const eng::Touch& touch);  // nothing by default
  virtual void touch_up(const eng::Touch& touch);    // writes "x= %f  y = %f"
  // Called with every released key; screens act only on eng::keys::back.
  virtual void back_key(int key_code) = 0;
  // For a screen's back_key: true for the Back key, after writing "You pressed back button";
  // false, silently, for any other key.
  static bool back_pressed(int key_code);

  // The lock-lifting callback: switches the event dispatcher back on.
  void set_touch_enable(float elapsed);

  // ---- used by the screens and the shared cheers ---------------------------------------------
  // First steps of every build: base layer, key events on, win_size and the scales. Activity
  // screens pass `lift_lock` so that a touch lock taken on the previous screen cannot survive.
  bool begin_build(bool lift_lock = false);
  // Last step of every build: the single-touch listener bound to the three handlers.
  void finish_build();
  // The tall phone layout of the activity screens (after launch, `isiphone5`): the whole layer
  // squeezed to `layer_scale_y` and the backdrop stretched by `background_stretch` to fill it.
  void squeeze_for_tall_phone(float layer_scale_y, eng::Sprite* background,
                              float background_stretch);

  // A design position placed by the screen convention (scale_x * X, scale_y * Y).
  eng::Vec2 design(float x, float y) const { return {scale_x * x, scale_y * y}; }
  eng::Vec2 design(eng::Vec2 point) const { return design(point.x, point.y); }

  // A particle system of `file` at design point `at`, scaled by scale_x and scale_y.
  std::unique_ptr<eng::ParticleSystem> design_particles(const char* file, eng::Vec2 at) const;

  // Adds `node` to `parent` (the screen by default) under the member's name, for the replay tool.
  template <class T>
  T* add(std::unique_ptr<T> node, const std::string& name, int z = 0, eng::Node* parent = nullptr) {
    node->set_name(name);
    return (parent ? parent : this)->add_child(std::move(node), z);
  }
  // Adds `node` to `parent` (the screen by default) under the member's name and points the
  // member at it. `S` is the screen's own class.
  template <class S, class T>
  T* add(const Member<S, T*>& member, std::unique_ptr<T> node, int z = 0,
         eng::Node* parent = nullptr) {
    return member.of(static_cast<S&>(*this)) = add(std::move(node), member.name, z, parent);
  }
  // Creates the definition's node, adds it to `parent` (the screen by default) under the
  // member's name and points the member at it. `S` is the screen's own class.
  template <class S>
  eng::Sprite* place(const SpriteDef<S>& def, eng::Node* parent = nullptr) {
    assert(def.member.pointer && def.file && "a SpriteDef names its member and its picture");
    auto sprite = eng::Sprite::create(def.file);
    sprite->set_position(design(def.at));
    sprite->set_scale(scale_x * def.scale.x, scale_y * def.scale.y);
    sprite->set_anchor(def.anchor);
    sprite->set_visible(def.visible);
    sprite->set_opacity(def.opacity);
    return add(def.member, std::move(sprite), def.z, parent);
  }
  template <class S>
  eng::ParticleSystem* place(const ParticlesDef<S>& def, eng::Node* parent = nullptr) {
    assert(def.member.pointer && def.file && "a ParticlesDef names its member and its file");
    return add(def.member, design_particles(def.file, def.at), def.z, parent);
  }
  // Places every row of a table, in its order (equal z draws in the order of adding).
  template <class Table>
  void place_all(const Table& table, eng::Node* parent = nullptr) {
    for (const auto& def : table) place(def, parent);
  }

  // Adds `node` as the member's new node (a null `node` leaves the member null). The node it
  // replaces stays on the screen but gives up the name, so that the replay tool's lookup by name
  // finds the node the member points at.
  template <class T>
  T* take_over(T*& member, std::unique_ptr<T> node, const std::string& name, int z = 0) {
    if (member) member->set_name("");
    member = node ? add(std::move(node), name, z) : nullptr;
    return member;
  }
  template <class S, class T>
  T* take_over(const Member<S, T*>& member, std::unique_ptr<T> node, int z = 0) {
    return take_over(member.of(static_cast<S&>(*this)), std::move(node), member.name, z);
  }

  // The touch in the space of `space` (the world point converted through its whole chain).
  static eng::Vec2 point_in(const eng::Node* space, const eng::Touch& touch);
  // True when the touch lies inside `node`'s bounding box, both taken in `node`'s parent's space.
  static bool hit(const eng::Node* node, const eng::Touch& touch);

  // Which callback lifts a lock: the screen's own, or the main menu's (used by the Video
  // buttons). They are separate one-shot timers: re-scheduling one never moves the other.
  enum class Lifter { own, main_menu };
  // Switches the dispatcher off and schedules the lifting callback once after `seconds`.
  void lock_input(float seconds, Lifter lifter = Lifter::own);
  // The two halves of a lock, for screens that lift their own locks: the dispatcher off (the
  // screen remembers it holds the lock) and on again.
  void switch_input_off();
  void switch_input_on();

  // The buttons every screen shares. More: "Button_touch.mp3" and the host's more-games page.
  // Video: "done.mp3", the host's video ad, input locked for 0.8 s, "Video_ad"; the lock is
  // lifted by the main menu's lifter, except on the main menu itself, which passes its own.
  void press_more();
  void press_video(Lifter lifter = Lifter::main_menu);

 private:
  void key_released(int key_code) final { back_key(key_code); }
  void lift_main_menu_lock(float elapsed);

  bool holds_lock_ = false;  // this screen switched input off and has not switched it on
};

// Scales to `first`, then to `second`, `seconds` each way, for ever: the pulse of a button.
std::unique_ptr<eng::Action> pulse(float seconds, float first, float second);

// Factory of every screen class: constructs, builds, returns null when the build fails.
template <class T>
std::unique_ptr<T> make_screen() {
  auto screen = std::make_unique<T>();
  if (!screen->build()) return nullptr;
  return screen;
}

// Scene wrapper: a new scene with the screen as its only child (empty if the screen failed).
template <class T>
std::unique_ptr<eng::Scene> make_screen_scene() {
  auto scene = eng::Scene::create();
  if (auto screen = make_screen<T>()) scene->add_child(std::move(screen));
  return scene;
}
