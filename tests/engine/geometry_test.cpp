// Transforms, bounding boxes and conversion into a node's space.
#include <cmath>
#include <optional>

#include "engine/base/format.h"
#include "engine/scene/layer.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using GeometryTest = EngineTest;

void expect_near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(GeometryTest, SqueezedLayerShrinksAboutItsCentreAndConvertsBackExactly) {
  Layer* layer = run_layer();
  layer->set_scale_y(0.8f);
  // The position places the layer's lower left corner; the centre is only the pivot.
  expect_near(layer->to_world().apply(Vec2{384, 512}), Vec2{384, 512});
  expect_near(layer->to_world().apply(Vec2{0, 0}), Vec2{0, 102.4f});
  expect_near(layer->to_world().apply(Vec2{768, 1024}), Vec2{768, 921.6f});

  auto child = Node::create();
  child->set_content_size(Size{120, 60});
  child->set_position(200, 300);
  child->set_rotation(30);
  child->set_scale(1.5f, 0.5f);
  Node* c = layer->add_child(std::move(child));

  // A world point goes into the rotated child's space and comes back to the same point.
  for (Vec2 world : {Vec2{0, 0}, Vec2{250, 260}, Vec2{700, 1000}}) {
    Vec2 local = c->to_node_space(world);
    expect_near(c->to_world().apply(local), world);
  }
  // The child's centre lands on its position, squeezed with the layer.
  expect_near(c->to_world().apply(Vec2{60, 30}), Vec2{200, 512 + (300 - 512) * 0.8f});
  // Its box in the parent's space ignores the layer; its world box is sheared by it.
  Rect box = c->bounding_box();
  expect_near(box.center(), Vec2{200, 300});
  Rect world = c->world_box();
  EXPECT_LT(world.height, box.height);
}

TEST_F(GeometryTest, BoundingBoxFollowsPositionAnchorScaleAndRotation) {
  struct Case {
    const char* what;
    Vec2 anchor;
    float sx, sy, rotation;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, 1, 1, 0, {-40, -5, 100, 50}},
      {"lower-left anchor, doubled", {0, 0}, 2, 2, 0, {10, 20, 200, 100}},
      {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {-15, -30, 50, 100}},
      {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {-40, -5, 100, 50}},
      {"top-centre anchor, squeezed", {0.5f, 1}, 1, 0.5f, 0, {-40, -5, 100, 25}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto n = Node::create();
    n->set_content_size(Size{100, 50});
    n->set_position(10, 20);
    n->set_anchor(k.anchor);
    n->set_scale(k.sx, k.sy);
    n->set_rotation(k.rotation);
    Rect b = n->bounding_box();
    EXPECT_NEAR(b.x, k.expected.x, 1e-4f);
    EXPECT_NEAR(b.y, k.expected.y, 1e-4f);
    EXPECT_NEAR(b.width, k.expected.width, 1e-4f);
    EXPECT_NEAR(b.height, k.expected.height, 1e-4f);
  }
}

TEST_F(GeometryTest, RotationIsClockwiseAndCachedTransformFollowsChanges) {
  auto n = Node::create();
  n->set_anchor(Vec2{0, 0});
  n->set_position(100, 100);
  n->set_rotation(90);
  // Clockwise with y up: the local x axis points down.
  EXPECT_EQ(n->to_parent().apply(Vec2{10, 0}), (Vec2{100, 90}));
  n->set_position(0, 0);
  EXPECT_EQ(n->to_parent().apply(Vec2{10, 0}), (Vec2{0, -10}));
  n->set_rotation(0);
  n->set_scale(3);
  EXPECT_EQ(n->to_parent().apply(Vec2{10, 0}), (Vec2{30, 0}));
}

TEST_F(GeometryTest, CollapsedNodeCannotBeHit) {
  auto n = Node::create();
  n->set_content_size(Size{100, 100});
  n->set_position(50, 50);
  n->set_scale(0);
  Vec2 p = n->to_node_space(Vec2{50, 50});
  EXPECT_FALSE((Rect{0, 0, 100, 100}.contains(p)));
}

TEST(WindowSize, WholeSidesFromOneToTheLargestAreReadAndAnythingElseIsRefused) {
  struct Case {
    const char* text;
    std::optional<Size> size;
  };
  const Case cases[] = {
      {"1152x1536", Size{1152, 1536}},
      {"1x16384", Size{1, 16384}},
      {"0x10", std::nullopt},
      {"10x16385", std::nullopt},
      {"-5x10", std::nullopt},
      {"+5x10", std::nullopt},
      {"5x", std::nullopt},
      {"x5", std::nullopt},
      {"5x5x", std::nullopt},
      {"5.5x10", std::nullopt},
      {" 5x10", std::nullopt},
      {"99999999999x1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_window_size(c.text), c.size) << c.text;
}

TEST(TraceNumber, TrimsTrailingZeros) {
  EXPECT_EQ(trace_number(0.5), "0.5");
  EXPECT_EQ(trace_number(1), "1");
  EXPECT_EQ(trace_number(384), "384");
  EXPECT_EQ(trace_number(-0.25), "-0.25");
  EXPECT_EQ(trace_number(-0.0000001), "0");
  EXPECT_EQ(trace_number(475.848755), "475.848755");
}

}  // namespace
}  // namespace eng::test
