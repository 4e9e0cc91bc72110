// The frame loop: scene replacement at the end of the frame (and what dies with the old scene),
// scene trace names, stopping and starting the animation, removals deferred during a frame.
#include "engine/runtime/frame_loop.h"

#include "engine/actions/actions.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using FrameLoopTest = EngineTest;
const char kKey = 0;
const char kSwitch = 0;

std::unique_ptr<Scene> scene_with(const std::string& name) {
  auto scene = Scene::create();
  auto layer = std::make_unique<Layer>();
  layer->set_name(name);
  scene->add_child(std::move(layer));
  return scene;
}

TEST_F(FrameLoopTest, SceneSwitchTakesEffectAtTheEndOfTheFrameAndDropsTheOldScenesWork) {
  Layer* old = run_layer("HelloWorld");
  EXPECT_EQ(lines_of("scene"), (std::vector<std::string>{"0 HelloWorld"}));
  int late_runs = 0, same_frame_runs = 0;
  old->schedule_once(
      &kKey, [&](float) { late_runs++; }, 1.0f);
  old->run_action(sequence(delay(1), call([&] { late_runs++; })));
  auto n = Node::create();
  Node* sibling = old->add_child(std::move(n));
  old->schedule_once(
      &kSwitch,
      [&](float) {
        eng->loop().switch_to(scene_with("first_request"));
        eng->loop().switch_to(scene_with("level_screen"));  // a later request wins
        EXPECT_EQ(eng->loop().running_scene()->children().front().get(), old);
      },
      0.5f);
  sibling->schedule_once(
      &kKey, [&](float) { same_frame_runs++; }, 0.5f);  // due in that frame too

  frames(30);
  EXPECT_EQ(same_frame_runs, 1);
  EXPECT_EQ(eng->loop().running_scene()->children().front()->name(), "level_screen");
  EXPECT_EQ(lines_of("scene"), (std::vector<std::string>{"0 HelloWorld", "30 level_screen"}));
  frames(60);
  EXPECT_EQ(late_runs, 0);

  eng->loop().switch_to(Scene::create());
  frames(1);
  EXPECT_EQ(lines_of("scene").back(), "91 scene");
}

TEST_F(FrameLoopTest, StoppedLoopNeitherAdvancesNorDeliversButKeepsTheInput) {
  Layer* layer = run_layer();
  int touches = 0;
  TouchListener l;
  l.began = [&](const Touch&) {
    ++touches;
    return true;
  };
  eng->events().add_touch_listener(layer, l);
  layer->run_action(move_by(1, Vec2{60, 0}));
  frames(10);
  eng->loop().stop_animation();
  eng->loop().queue_touch(EventDispatcher::Phase::began, Vec2{5, 5});
  EXPECT_FALSE(eng->loop().step());
  frames(5);
  EXPECT_EQ(eng->loop().frame(), 10);
  EXPECT_EQ(touches, 0);
  EXPECT_NEAR(layer->position().x, 10, 1e-3f);
  eng->loop().start_animation();
  EXPECT_TRUE(eng->loop().step());
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(lines_of("anim"), (std::vector<std::string>{"10 stop", "10 start"}));
}

TEST_F(FrameLoopTest, ChangesToTheTreeDuringAFrameAreSafe) {
  Layer* layer = run_layer();
  // A listener that removes its own node and adds new ones while the touch is delivered.
  auto n = Node::create();
  Node* button = layer->add_child(std::move(n));
  bool second_heard = false;
  TouchListener remover;
  remover.began = [&](const Touch&) {
    button->remove_from_parent();
    EXPECT_EQ(layer->children().size(), 1u);  // still there until the frame ends
    layer->add_child(Node::create(), -5);
    layer->add_child(Node::create(), 5);
    return false;
  };
  eng->events().add_touch_listener(button, remover);
  TouchListener second;
  second.began = [&](const Touch&) {
    second_heard = true;
    return false;
  };
  eng->events().add_touch_listener(layer, second);
  eng->loop().queue_touch(EventDispatcher::Phase::began, Vec2{5, 5});
  frames(1);
  EXPECT_TRUE(second_heard);
  ASSERT_EQ(layer->children().size(), 2u);
  EXPECT_EQ(layer->children()[0]->z_order(), -5);

  // A parent and its child both removed in one frame.
  auto p = Node::create();
  Node* parent = layer->add_child(std::move(p));
  Node* kid = parent->add_child(Node::create());
  layer->run_action(call([&] {
    kid->remove_from_parent();
    parent->remove_from_parent();
  }));
  frames(1);
  EXPECT_EQ(layer->children().size(), 2u);
}

TEST_F(FrameLoopTest, ViewMapsDesignPointsOntoTheWholeWindow) {
  View view("v", Size{1080, 1920});
  view.set_design_resolution(Size{768, 1024}, View::Policy::exact_fit);
  Vec2 w = view.to_world(Vec2{540, 960});
  EXPECT_EQ(w, (Vec2{384, 512}));
  Vec2 px = view.world_to_window().apply(Vec2{768, 0});
  EXPECT_EQ(px, (Vec2{1080, 1920}));
  EXPECT_EQ(eng->loop().visible_size(), (Size{768, 1024}));
}

}  // namespace
}  // namespace eng::test
