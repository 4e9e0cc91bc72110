// The screen skeleton: build steps, design placement, handlers, the hit rule, the touch lock and
// the shared buttons.
#include "app/screen.h"

#include "app/admob_helper.h"
#include "app/launch_flags.h"
#include "engine/base/format.h"

namespace {
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
}  // namespace

Screen::~Screen() {
  eng::Engine& e = eng::engine();
  if (holds_lock_ && !e.loop().shutting_down() && !e.events().enabled())
    e.events().set_enabled(true);
}

bool Screen::begin_build(bool lift_lock) {
  if (!init()) return false;
  // A lock taken on the previous screen has lost its lifting callback with that screen.
  if (lift_lock) eng::engine().events().set_enabled(true);
  set_keys_enabled(true);
  win_size = eng::engine().loop().visible_size();
  scale_x = win_size.width / kDesignWidth;
  scale_y = win_size.height / kDesignHeight;
  return true;
}

std::unique_ptr<eng::ParticleSystem> Screen::design_particles(const char* file,
                                                              eng::Vec2 at) const {
  auto particles = eng::ParticleSystem::create(file);
  particles->set_position(design(at));
  particles->set_scale(scale_x, scale_y);
  return particles;
}

void Screen::finish_build() {
  eng::TouchListener listener;
  listener.began = [this](const eng::Touch& t) { return touch_down(t); };
  listener.moved = [this](const eng::Touch& t) { touch_move(t); };
  listener.ended = [this](const eng::Touch& t) { touch_up(t); };
  listener.swallow = false;
  eng::engine().events().add_touch_listener(this, std::move(listener));
}

void Screen::squeeze_for_tall_phone(float layer_scale_y, eng::Sprite* background,
                                    float background_stretch) {
  if (!isiphone5) return;
  set_scale_y(layer_scale_y);
  background->set_scale_y(background_stretch * scale_y);
}

bool Screen::touch_down(const eng::Touch&) { return true; }

void Screen::touch_move(const eng::Touch&) {}

void Screen::touch_up(const eng::Touch& touch) {
  const eng::Vec2 p = touch.location();
  eng::engine().log(eng::format("x= %f  y = %f", p.x, p.y));
}

bool Screen::back_pressed(int key_code) {
  if (key_code != eng::keys::back) return false;
  eng::engine().log("You pressed back button");
  return true;
}

void Screen::set_touch_enable(float) { switch_input_on(); }

void Screen::switch_input_off() {
  holds_lock_ = true;
  eng::engine().events().set_enabled(false);
}

void Screen::switch_input_on() {
  holds_lock_ = false;
  eng::engine().events().set_enabled(true);
}

void Screen::lift_main_menu_lock(float elapsed) { set_touch_enable(elapsed); }

eng::Vec2 Screen::point_in(const eng::Node* space, const eng::Touch& touch) {
  return space ? space->to_node_space(touch.location()) : touch.location();
}

bool Screen::hit(const eng::Node* node, const eng::Touch& touch) {
  if (!node) return false;
  // The box lives in the parent's space, so the touch is taken there too: a button on a
  // squeezed or moved container is hit where it is drawn.
  return node->bounding_box().contains(point_in(node->parent(), touch));
}

void Screen::lock_input(float seconds, Lifter lifter) {
  switch_input_off();
  if (lifter == Lifter::own)
    schedule_once<&Screen::set_touch_enable>(seconds);
  else
    schedule_once<&Screen::lift_main_menu_lock>(seconds);
}

void Screen::press_more() {
  eng::engine().play_effect("Button_touch.mp3");
  AdmobHelper::moreGames();
}

void Screen::press_video(Lifter lifter) {
  eng::engine().play_effect("done.mp3");
  AdmobHelper::showVideo();
  lock_input(0.8f, lifter);
  eng::engine().log("Video_ad");
}

std::unique_ptr<eng::Action> pulse(float seconds, float first, float second) {
  return eng::repeat_forever(
      eng::sequence(eng::scale_to(seconds, first), eng::scale_to(seconds, second)));
}
