// The event dispatcher: front-to-back delivery, claiming and swallowing, the single touch, the
// off switch (which also drops the lift of a touch already down), key releases, and menus.
#include "engine/runtime/events.h"

#include "engine/scene/menu.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using Phase = EventDispatcher::Phase;

class KeyLayer : public Layer {
 public:
  explicit KeyLayer(std::vector<int>* keys) : keys_(keys) {}
  void key_released(int key_code) override { keys_->push_back(key_code); }

 private:
  std::vector<int>* keys_;
};

class EventsTest : public EngineTest {
 protected:
  // A listener on `owner` that records "<tag><phase>" and claims the touch when `claim`.
  void listen(Node* owner, const std::string& tag, bool claim = true, bool swallow = false) {
    TouchListener l;
    l.swallow = swallow;
    l.began = [this, tag, claim](const Touch&) {
      log += tag + "b ";
      return claim;
    };
    l.moved = [this, tag](const Touch&) { log += tag + "m "; };
    l.ended = [this, tag](const Touch&) { log += tag + "e "; };
    eng->events().add_touch_listener(owner, l);
  }
  void touch(Phase phase, Vec2 world = {100, 100}) {
    eng->loop().queue_touch(phase, Vec2{world.x, 1024 - world.y});
    frames(1);
  }
  std::string log;
};

TEST_F(EventsTest, FrontMostListenerHearsFirstAndSwallowingStopsTheRest) {
  Layer* back = run_layer("back");
  auto under = Node::create();
  Node* below = back->add_child(std::move(under), -1);  // drawn under its parent
  auto over = Node::create();
  Node* child = back->add_child(std::move(over));
  auto front_layer = std::make_unique<Layer>();
  Node* front = eng->loop().running_scene()->add_child(std::move(front_layer));
  listen(back, "back");
  listen(below, "below");
  listen(child, "child");
  listen(front, "front", /*claim=*/false);
  touch(Phase::began);
  touch(Phase::moved);
  touch(Phase::ended);
  EXPECT_EQ(log, "frontb childb backb belowb childm backm belowm childe backe belowe ");

  log.clear();
  listen(front, "swallower", true, /*swallow=*/true);
  touch(Phase::began);
  touch(Phase::ended);
  EXPECT_EQ(log, "frontb swallowerb swallowere ");
}

TEST_F(EventsTest, OffSwitchDropsTheLiftOfATouchAlreadyDownAndTracesEveryCall) {
  Layer* layer = run_layer();
  listen(layer, "s");
  touch(Phase::began);
  eng->events().set_enabled(false);
  eng->events().set_enabled(false);
  touch(Phase::moved);
  touch(Phase::ended);
  EXPECT_EQ(log, "sb ");
  EXPECT_EQ(count("input off"), 2);

  // Touches while off are lost; once on again the next touch is delivered (nothing is stuck).
  touch(Phase::began);
  touch(Phase::ended);
  eng->events().set_enabled(true);
  EXPECT_EQ(count("input on"), 1);
  touch(Phase::began);
  touch(Phase::ended);
  EXPECT_EQ(log, "sb sb se ");
}

TEST_F(EventsTest, SecondFingerIsIgnoredWhileTheFirstIsDown) {
  Layer* layer = run_layer();
  listen(layer, "s");
  touch(Phase::began);
  touch(Phase::began);
  touch(Phase::ended);
  touch(Phase::ended);
  touch(Phase::moved);
  EXPECT_EQ(log, "sb se ");
}

TEST_F(EventsTest, OnlyTheRunningSceneHearsAndListenersDieWithTheirNode) {
  Layer* layer = run_layer();
  auto elsewhere = Scene::create();
  listen(elsewhere.get(), "other");
  auto n = Node::create();
  Node* child = layer->add_child(std::move(n));
  listen(child, "child");
  listen(layer, "layer");
  touch(Phase::began);
  child->remove_from_parent();
  touch(Phase::ended);
  EXPECT_EQ(log, "childb layerb layere ");
}

TEST_F(EventsTest, ViewPixelsBecomeDesignPointsThroughTheExactFitView) {
  Layer* layer = run_layer();
  eng->set_window_pixels(Size{576, 768});
  Vec2 seen;
  TouchListener l;
  l.began = [&](const Touch& t) {
    seen = t.location();
    return true;
  };
  eng->events().add_touch_listener(layer, l);
  eng->loop().queue_touch(Phase::began, Vec2{144, 192});
  frames(1);
  EXPECT_EQ(seen, (Vec2{192, 768}));
}

TEST_F(EventsTest, KeyReleasesReachKeyLayersUnlessSwitchedOff) {
  std::vector<int> keys, deaf;
  auto scene = Scene::create();
  auto listening = std::make_unique<KeyLayer>(&keys);
  listening->set_keys_enabled(true);
  scene->add_child(std::move(listening));
  scene->add_child(std::make_unique<KeyLayer>(&deaf));
  eng->loop().run_first(std::move(scene));

  eng->loop().queue_key_release(keys::back);
  frames(1);
  eng->events().set_enabled(false);
  eng->loop().queue_key_release(keys::other);
  frames(1);
  eng->events().set_enabled(true);
  eng->loop().queue_key_release(keys::other);
  frames(1);
  EXPECT_EQ(keys, (std::vector<int>{keys::back, keys::other}));
  EXPECT_TRUE(deaf.empty());
}

TEST_F(EventsTest, MenuButtonActsWhenLiftedOverTheButtonItWasPressedOn) {
  write_file("ok.png", make_png(100, 50));
  write_file("ok_on.png", make_png(100, 50));
  Layer* layer = run_layer();
  int taps = 0;
  auto button = ImageButton::create("ok.png", "ok_on.png", [&] { ++taps; });
  button->set_position(400, 300);
  ImageButton* b = button.get();
  Menu* menu = layer->add_child(Menu::with(std::move(button)));
  listen(layer, "layer");

  touch(Phase::began, {410, 310});  // the menu swallows a touch on its button
  EXPECT_EQ(taps, 0);
  touch(Phase::ended, {410, 310});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(log, "");

  touch(Phase::began, {410, 310});
  touch(Phase::moved, {600, 600});
  touch(Phase::ended, {600, 600});  // lifted elsewhere: no tap
  EXPECT_EQ(taps, 1);

  touch(Phase::began, {10, 10});  // a miss goes on to the layer
  touch(Phase::ended, {10, 10});
  EXPECT_EQ(log, "layerb layere ");

  // A press whose lift is dropped while input is off leaves the button looking pressed only
  // until the next touch.
  touch(Phase::began, {410, 310});
  eng->events().set_enabled(false);
  touch(Phase::ended, {410, 310});
  eng->events().set_enabled(true);
  EXPECT_FALSE(b->children()[0]->visible());  // the pressed picture shows
  touch(Phase::began, {10, 10});
  touch(Phase::ended, {10, 10});
  EXPECT_TRUE(b->children()[0]->visible());

  // Neither a hidden menu nor a disabled button acts.
  menu->set_visible(false);
  touch(Phase::began, {410, 310});
  touch(Phase::ended, {410, 310});
  menu->set_visible(true);
  b->set_enabled(false);
  touch(Phase::began, {410, 310});
  touch(Phase::ended, {410, 310});
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace eng::test
