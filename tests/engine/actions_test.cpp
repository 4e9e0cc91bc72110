// Timed actions: exact end values, easing, leftover time through sequences and repeats,
// frame animation, and actions dying with their node.
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_manager.h"
#include "engine/scene/sprite.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using ActionsTest = EngineTest;

TEST_F(ActionsTest, FinishedActionsLandExactlyOnTheirTargets) {
  Layer* layer = run_layer();
  struct Case {
    const char* what;
    std::unique_ptr<Action> (*make)();
    Vec2 position;
    float sx, sy, rotation;
  };
  // Start state of every node: position (0.3, 0.7), scale 1, rotation 0.
  const Case cases[] = {
      {"move to",
       [] {
         return move_to(1, Vec2{123.456f, 78.9f});
       },
       {123.456f, 78.9f},
       1,
       1,
       0},
      {"move by",
       [] {
         return move_by(1, Vec2{0.1f, 0.2f});
       },
       {0.3f + 0.1f, 0.7f + 0.2f},
       1,
       1,
       0},
      {"eased move by",
       [] {
         return back_in_out(move_by(1, Vec2{-768, 0}));
       },
       {0.3f - 768, 0.7f},
       1,
       1,
       0},
      {"scale to", [] { return scale_to(0.5f, 1.3f); }, {0.3f, 0.7f}, 1.3f, 1.3f, 0},
      {"scale to x y", [] { return scale_to(0.3f, 0.85f, 0.77f); }, {0.3f, 0.7f}, 0.85f, 0.77f, 0},
      {"eased scale", [] { return back_in_out(scale_to(1, 0.7f)); }, {0.3f, 0.7f}, 0.7f, 0.7f, 0},
      {"rotate to", [] { return rotate_to(0.8f, -5); }, {0.3f, 0.7f}, 1, 1, -5},
      {"rotate by", [] { return rotate_by(4, 360); }, {0.3f, 0.7f}, 1, 1, 360},
      {"sequence",
       [] { return sequence(scale_to(0.1f, 2.0f), scale_to(0.1f, 1.15f)); },
       {0.3f, 0.7f},
       1.15f,
       1.15f,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto n = Node::create();
    n->set_position(0.3f, 0.7f);
    Node* node = layer->add_child(std::move(n));
    node->run_action(k.make());
    frames(4 * 60 + 1);
    EXPECT_EQ(node->running_actions(), 0);
    EXPECT_EQ(node->position(), k.position);
    EXPECT_EQ(node->scale_x(), k.sx);
    EXPECT_EQ(node->scale_y(), k.sy);
    EXPECT_EQ(node->rotation(), k.rotation);
  }
}

TEST_F(ActionsTest, OneSecondActionEndsInItsSixtiethFrame) {
  Layer* layer = run_layer();
  layer->run_action(scale_to(1, 0.5f));
  frames(59);
  EXPECT_EQ(layer->running_actions(), 1);
  EXPECT_NE(layer->scale_x(), 0.5f);
  frames(1);
  EXPECT_EQ(layer->running_actions(), 0);
  EXPECT_EQ(layer->scale_x(), 0.5f);
}

// Thirty frames of 1/60 s do not add up to exactly 0.5 s in floats; a step that reaches its end
// within the frame-time tolerance must not pass that rounding on to the next step.
TEST_F(ActionsTest, StepsEndingOnAFrameBoundaryLandExactlyAndCarryNothing) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* pulse = layer->add_child(std::move(n));
  pulse->run_action(repeat_forever(sequence(scale_to(0.5f, 0.75f), scale_to(0.5f, 0.85f))));
  auto m = Node::create();
  Node* mover = layer->add_child(std::move(m));
  mover->run_action(move_to(1, Vec2{100.3f, 200.7f}));
  for (int cycle = 0; cycle < 5; ++cycle) {
    SCOPED_TRACE(cycle);
    frames(30);
    EXPECT_EQ(pulse->scale_x(), 0.75f);
    EXPECT_EQ(pulse->scale_y(), 0.75f);
    frames(1);
    EXPECT_GT(pulse->scale_x(), 0.75f);  // the second step starts moving in the next frame
    frames(29);
    EXPECT_EQ(pulse->scale_x(), 0.85f);
    EXPECT_EQ(pulse->scale_y(), 0.85f);
    if (cycle == 0) {
      EXPECT_EQ(mover->position(), (Vec2{100.3f, 200.7f}));
      EXPECT_EQ(mover->running_actions(), 0);
    }
  }

  // A real leftover (more than the tolerance) still carries: 0.51 s ends 1/150 s into frame 31.
  auto k = Node::create();
  Node* late = layer->add_child(std::move(k));
  late->run_action(sequence(delay(0.51f), move_by(1, Vec2{60, 0})));
  frames(31);
  EXPECT_NEAR(late->position().x, 60 * (31.0f / 60 - 0.51f), 1e-3f);
}

TEST_F(ActionsTest, BackInOutOvershootsAtBothEndsAndKeepsItsEndpoints) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* node = layer->add_child(std::move(n));
  node->run_action(back_in_out(move_by(1, Vec2{100, 0})));
  float lowest = 0, highest = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lowest = std::min(lowest, node->position().x);
    highest = std::max(highest, node->position().x);
    if (i == 29) {
      EXPECT_NEAR(node->position().x, 50, 0.5f);  // symmetric about the middle
    }
  }
  EXPECT_LT(lowest, -5);    // pulls back first...
  EXPECT_GT(highest, 105);  // ...and overshoots before settling
  EXPECT_EQ(node->position().x, 100);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  Layer* layer = run_layer();
  // Frame 1 lasts 1/60 s: 0.01 s finish the delay, the remaining 1/150 s move the node.
  layer->run_action(sequence(delay(0.01f), move_by(1, Vec2{60, 0})));
  frames(1);
  EXPECT_NEAR(layer->position().x, 60 * (1.0f / 60 - 0.01f), 1e-3f);

  // An instant step after a finished one runs in the same frame.
  int runs = 0;
  layer->run_action(sequence(delay(0.5f), call([&] { ++runs; })));
  frames(29);
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(ActionsTest, RepeatForeverRestartsWithTheLeftoverTime) {
  Layer* layer = run_layer();
  int rounds = 0;
  // Rounds of 0.025 s: 40 a second when leftover time carries over, 30 if each took 2 frames.
  layer->run_action(repeat_forever(sequence(delay(0.025f), call([&] { ++rounds; }))));
  frames(60);
  EXPECT_EQ(rounds, 40);
  EXPECT_EQ(layer->running_actions(), 1);

  // Each round starts from where the last one left the node.
  auto n = Node::create();
  Node* spinner = layer->add_child(std::move(n));
  spinner->run_action(repeat_forever(rotate_by(1, 360)));
  frames(120);
  EXPECT_NEAR(spinner->rotation(), 720, 1e-3f);
}

TEST_F(ActionsTest, RotateToTakesTheShortWayRound) {
  Layer* layer = run_layer();
  struct Case {
    float from, to, halfway;
  };
  for (Case k : {Case{350, 10, 360}, Case{10, 350, 0}, Case{365, -5, 0}, Case{-5, 5, 0}}) {
    SCOPED_TRACE(k.from);
    layer->set_rotation(k.from);
    layer->run_action(rotate_to(1, k.to));
    frames(30);
    float mid = layer->rotation();
    // The halfway angle equals the expected one up to whole turns.
    float turns = (mid - k.halfway) / 360;
    EXPECT_NEAR(turns, std::round(turns), 1e-4f);
    frames(30);
    EXPECT_EQ(layer->rotation(), k.to);
  }
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureAndRestoresTheFirst) {
  for (const char* f : {"a.png", "b.png", "c.png"}) write_file(f, make_png(8, 8));
  Layer* layer = run_layer();
  Sprite* s = layer->add_child(Sprite::create("a.png"));
  s->run_action(animate_frames(0.1f, {"b.png", "c.png"}, true));
  EXPECT_EQ(s->texture_name(), "b.png");
  frames(5);
  EXPECT_EQ(s->texture_name(), "b.png");
  frames(1);
  EXPECT_EQ(s->texture_name(), "c.png");
  frames(6);
  EXPECT_EQ(s->texture_name(), "a.png");

  s->run_action(animate_frames(0.1f, {"b.png", "c.png"}, false));
  frames(12);
  EXPECT_EQ(s->texture_name(), "c.png");
  EXPECT_EQ(files->reads(), 3);  // each picture read once, through the cache
}

TEST_F(ActionsTest, ActionsDieWithTheirNode) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* node = layer->add_child(std::move(n));
  int runs = 0;
  node->run_action(sequence(delay(0.1f), call([&] { ++runs; })));
  node->run_action(repeat_forever(rotate_by(1, 90)));
  EXPECT_EQ(node->running_actions(), 2);
  node->remove_from_parent();
  frames(30);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(eng->actions().count(node), 0);
}

TEST_F(ActionsTest, ActionStartedAndStoppedInOneStepNeverRuns) {
  Layer* layer = run_layer();
  int runs = 0;
  layer->run_action(call([&] {
    layer->run_action(call([&] { ++runs; }));
    layer->stop_all_actions();
  }));
  frames(3);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(layer->running_actions(), 0);
}

TEST_F(ActionsTest, ActionStartedByAnotherActionBeginsNextFrame) {
  Layer* layer = run_layer();
  layer->run_action(call([layer] { layer->run_action(move_by(1, Vec2{60, 0})); }));
  frames(1);
  EXPECT_EQ(layer->position().x, 0);
  frames(1);
  EXPECT_NEAR(layer->position().x, 1, 1e-4f);
}

TEST_F(ActionsTest, StoppingFromInsideACallIsSafe) {
  Layer* layer = run_layer();
  int after = 0;
  layer->run_action(sequence(call([layer] { layer->stop_all_actions(); }), call([&] { ++after; })));
  layer->run_action(repeat_forever(rotate_by(1, 90)));
  frames(2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(layer->running_actions(), 0);
}

}  // namespace
}  // namespace eng::test
