// Draw lists: drawing order by z and arrival, batching, opacity, visibility, sprite quads in
// window pixels, quads wholly off the screen left out, texture rectangles kept across
// set_texture, labels.
#include "engine/runtime/draw_list.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

class DrawTest : public EngineTest {
 protected:
  DrawTest() {
    for (const char* f : {"a.png", "b.png", "c.png", "d.png"}) write_file(f, make_png(50, 50));
  }
  DrawList draw() {
    DrawList list;
    eng->loop().build_draw_list(list);
    return list;
  }
  // The texture file of each batch, in drawing order.
  std::vector<std::string> batch_textures(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawBatch& b : list.batches) {
      const Texture* t = eng->textures().find(b.texture);
      out.push_back(t ? t->name : "-");
    }
    return out;
  }
};

TEST_F(DrawTest, ChildrenDrawInZOrderThenInOrderOfAdding) {
  Layer* layer = run_layer();
  layer->add_child(Sprite::create("a.png"), 1);
  layer->add_child(Sprite::create("b.png"));
  layer->add_child(Sprite::create("c.png"));
  Sprite* under = layer->add_child(Sprite::create("d.png"), -1);
  under->add_child(Sprite::create("a.png"));  // a child draws over its parent
  EXPECT_EQ(batch_textures(draw()),
            (std::vector<std::string>{"d.png", "a.png", "b.png", "c.png", "a.png"}));
}

TEST_F(DrawTest, ConsecutiveQuadsOfOneTextureShareABatch) {
  Layer* layer = run_layer();
  for (int i = 0; i < 3; ++i) layer->add_child(Sprite::create("a.png"));
  layer->add_child(Sprite::create("b.png"));
  layer->add_child(Sprite::create("a.png"));
  DrawList list = draw();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].index_count, 18u);
  EXPECT_EQ(list.vertices.size(), 20u);
  EXPECT_EQ(list.indices.size(), 30u);
  CountingRenderer renderer;
  renderer.draw(list, eng->textures());
  EXPECT_EQ(renderer.last_draw_calls(), 3);
}

TEST_F(DrawTest, InvisibleSubtreesAreSkippedAndOpacityMultipliesDown) {
  Layer* layer = run_layer();
  layer->set_opacity(128);
  Sprite* parent = layer->add_child(Sprite::create("a.png"));
  parent->set_opacity(128);
  Sprite* hidden = layer->add_child(Sprite::create("b.png"));
  hidden->add_child(Sprite::create("c.png"));
  hidden->set_visible(false);
  DrawList list = draw();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.vertices[0].a, 64);
  EXPECT_EQ(list.vertices[0].r, 255);
}

TEST_F(DrawTest, SpriteQuadLandsInWindowPixels) {
  eng->set_window_pixels(Size{384, 512});
  Layer* layer = run_layer();
  Sprite* s = layer->add_child(Sprite::create("a.png"));
  s->set_position(100, 100);
  DrawList list = draw();
  EXPECT_EQ(list.target_width, 384);
  EXPECT_EQ(list.target_height, 512);
  ASSERT_EQ(list.vertices.size(), 4u);
  // Bottom left of the picture: world (75, 75) -> pixels (37.5, 512 - 37.5), texture v = 1.
  EXPECT_FLOAT_EQ(list.vertices[0].x, 37.5f);
  EXPECT_FLOAT_EQ(list.vertices[0].y, 474.5f);
  EXPECT_EQ(list.vertices[0].v, 1.0f);
  // Top right: world (125, 125).
  EXPECT_FLOAT_EQ(list.vertices[2].x, 62.5f);
  EXPECT_FLOAT_EQ(list.vertices[2].y, 449.5f);
  EXPECT_EQ(list.vertices[2].u, 1.0f);
  EXPECT_EQ(list.vertices[2].v, 0.0f);
}

// The game hides controls by parking them far off the screen; they must cost nothing to draw,
// while anything that can still show a pixel is kept.
TEST_F(DrawTest, ParkedSpritesAddNoVerticesWhileAnyVisibleOneStays) {
  Layer* layer = run_layer();
  Sprite* s = layer->add_child(Sprite::create("a.png"));  // 50 x 50, centred on its position
  struct Case {
    const char* what;
    Vec2 at;
    float rotation;
    bool drawn;
  };
  const Case cases[] = {
      {"parked far away", {5000, 5000}, 0, false},
      {"parked to the right", {900, 512}, 0, false},
      {"parked diagonally", {2000, 2000}, 30, false},
      {"parked below", {384, -26}, 0, false},
      {"half over the right edge", {768, 512}, 0, true},
      {"a corner in the bottom left", {-20, -20}, 0, true},
      {"turned so only its tip reaches in", {-30, 512}, 45, true},
      {"on the screen", {384, 512}, 0, true},
  };
  for (const Case& c : cases) {
    s->set_position(c.at.x, c.at.y);
    s->set_rotation(c.rotation);
    EXPECT_EQ(draw().vertices.size(), c.drawn ? 4u : 0u) << c.what;
  }

  // A long thin stick across the bottom-left corner: every corner is off the screen (two beyond
  // the left edge, two beyond the bottom), yet its middle crosses the screen and must be drawn.
  s->set_position(20, 20);
  s->set_rotation(45);
  s->set_scale(226.3f / 50, 10.0f / 50);
  DrawList list = draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  int left = 0, below = 0;
  for (const Vertex& v : list.vertices) {
    EXPECT_FALSE(v.x >= 0 && v.x <= 768 && v.y >= 0 && v.y <= 1024) << v.x << ", " << v.y;
    left += v.x < 0;
    below += v.y > 1024;
  }
  EXPECT_EQ(left, 2);
  EXPECT_EQ(below, 2);
}

TEST_F(DrawTest, SqueezedLayerShearsARotatedChild) {
  Layer* layer = run_layer();
  layer->set_scale_y(0.5f);
  Sprite* s = layer->add_child(Sprite::create("a.png"));
  s->set_position(384, 512);
  s->set_rotation(45);
  DrawList list = draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The square's edges stay perpendicular only without the squeeze: the picture is sheared.
  auto v = [&](int i) { return Vec2{list.vertices[i].x, list.vertices[i].y}; };
  Vec2 e1 = v(1) - v(0), e2 = v(3) - v(0);
  EXPECT_GT(std::abs(e1.x * e2.x + e1.y * e2.y), 100);
  layer->set_scale_y(1);
  list = draw();
  e1 = v(1) - v(0), e2 = v(3) - v(0);
  EXPECT_NEAR(e1.x * e2.x + e1.y * e2.y, 0, 1e-2f);
}

TEST_F(DrawTest, NewPictureIsShownInTheFirstPicturesRectangle) {
  write_file("big.png", make_png(100, 200));
  write_file("small.png", make_png(25, 25));
  Layer* layer = run_layer();
  Sprite* s = layer->add_child(Sprite::create("a.png"));
  s->set_texture("big.png");
  EXPECT_EQ(s->content_size(), (Size{50, 50}));
  EXPECT_EQ(s->texture_name(), "big.png");
  DrawList list = draw();
  EXPECT_EQ(list.vertices[2].u, 0.5f);
  EXPECT_EQ(list.vertices[0].v, 0.25f);
  s->set_texture("small.png");
  list = draw();
  EXPECT_EQ(list.vertices[2].u, 1.0f);
  EXPECT_EQ(list.vertices[0].v, 1.0f);
}

TEST_F(DrawTest, LabelIsAsLargeAsItsTextAndTinted) {
  write_file("Marker_Felt.ttf", std::string("font"));
  Layer* layer = run_layer();
  Label* l = layer->add_child(Label::create("Play", "Marker_Felt.ttf", 40));
  l->set_color(Color4{10, 20, 30, 0});
  EXPECT_EQ(l->content_size(), (Size{40, 40}));
  layer->add_child(Label::create("Play", "Marker_Felt.ttf", 40));
  EXPECT_EQ(fonts->renders, 1);  // equal labels share one rendering
  DrawList list = draw();
  EXPECT_EQ(list.vertices[0].r, 10);
  EXPECT_EQ(list.vertices[0].b, 30);
  EXPECT_EQ(list.vertices[0].a, 255);

  // A font that cannot be opened: one error line, a box of the text's rough size.
  Label* bad = layer->add_child(Label::create("Hello", "broken.ttf", 20));
  layer->add_child(Label::create("Other", "broken.ttf", 20));
  EXPECT_EQ(bad->content_size(), (Size{50, 20}));
  EXPECT_EQ(lines_of("error").size(), 1u);
}

}  // namespace
}  // namespace eng::test
