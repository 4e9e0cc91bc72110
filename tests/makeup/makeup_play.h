// Playing the makeup screen in tests: the game launched headless, the makeup screen opened, and
// the few looks a test needs (design positions, textures, the category buttons on either half).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "makeup/makeover_screen_playarea.h"
#include "tests/support/game_fixture.h"

namespace makeup_test {

// The item panel's column and its five slots, top to bottom (design points).
inline constexpr float kColumnX = 727.476562f;
inline constexpr float kSlotY[] = {840, 760, 680, 600, 520};
// Where items that leave the panel at once (without sliding) go.
inline constexpr float kJumpX = 7270.476562f;

// The node name of item n of an item array: item("lips_items", 3) is "lips_items[3]".
inline std::string item(const char* items, int n) {
  return std::string(items) + "[" + std::to_string(n) + "]";
}

// The design position of a node of the screen (its position divided by the window's factors).
inline eng::Vec2 design_place(const makeover_screen_playarea& screen, const eng::Node* node) {
  return {node->position().x / screen.scale_x, node->position().y / screen.scale_y};
}

class MakeupScreen : public ::testing::Test {
 protected:
  void SetUp() override { open_makeup(); }

  // Opens a fresh makeup screen, as the mode select does.
  void open_makeup() {
    game.engine().loop().switch_to(makeover_screen_playarea::make_scene());
    game.frames(1);
    screen = game.screen_as<makeover_screen_playarea>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(game.screen(), "makeover_screen_playarea");
  }

  eng::Node* node(const std::string& name) {
    eng::Node* n = game.node(name);
    EXPECT_NE(n, nullptr) << name;
    return n;
  }
  eng::Vec2 at(const std::string& name) {
    const eng::Node* n = node(name);
    return n ? design_place(*screen, n) : eng::Vec2{NAN, NAN};
  }
  // The node stands at design point (x, y), to a hundredth of a point.
  ::testing::AssertionResult stands_at(const std::string& name, float x, float y) {
    const eng::Vec2 p = at(name);
    if (std::fabs(p.x - x) <= 0.01f && std::fabs(p.y - y) <= 0.01f)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " stands at (" << p.x << ", " << p.y
                                         << "), not at (" << x << ", " << y << ")";
  }
  std::string texture(const std::string& name) {
    const eng::Node* n = node(name);
    return n ? n->texture_name() : "";
  }
  bool input_on() { return game.engine().events().enabled(); }

  // Taps a category button, first showing the half of the bar it is on.
  void choose(const std::string& category_button) {
    if (at(category_button).x > 768) {
      game.tap(at("next_button").x > 768 ? "back_button" : "next_button");
    }
    ASSERT_LT(at(category_button).x, 768) << category_button << " is on neither half";
    game.tap(category_button);
  }
  // Lets every slide, sweep and lock of the last action finish.
  void settle() { game.wait(3.5); }

  play::Game game;
  makeover_screen_playarea* screen = nullptr;
};

// Streams like any expectation: EXPECT_AT("lips", 392.98, 502.02) << "after the choice".
#define EXPECT_AT(name, X, Y) EXPECT_TRUE(stands_at(name, X, Y))

}  // namespace makeup_test
