// Playing the dress-up screen in tests: a launched game switched straight to the screen, the
// names of its controls, and taps that reach one control alone whatever the pictures' sizes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dressup/Dressup_playarea.h"
#include "engine/runtime/engine.h"
#include "tests/support/game_fixture.h"

namespace dressup_play {

inline const char* const kItemArrays[] = {"hair_items",     "dress_items", "earring_items",
                                          "necklace_items", "purse_items", "shoes_items"};
inline const char* const kCategoryButtons[] = {
    "hair_category_button",     "dress_category_button", "earring_category_button",
    "necklace_category_button", "purse_category_button", "shoes_category_button"};
inline const char* const kTopButtons[] = {"more_button", "video_button", "level_button",
                                          "done_button"};

// The node name of item k of an item array: item("hair_items", 3) is "hair_items[3]".
inline std::string item(const std::string& items, int k) {
  return items + "[" + std::to_string(k) + "]";
}

// Every control the screen hit-tests, top buttons included.
inline std::vector<std::string> all_controls() {
  std::vector<std::string> names(std::begin(kTopButtons), std::end(kTopButtons));
  names.insert(names.end(), {"down_button", "up_button"});
  names.insert(names.end(), std::begin(kCategoryButtons), std::end(kCategoryButtons));
  for (const char* items : kItemArrays)
    for (int k = 1; k <= 10; ++k) names.push_back(item(items, k));
  return names;
}

// The controls below the top row: everything but More, Video, level and Done.
inline std::vector<std::string> lower_controls() {
  std::vector<std::string> names = all_controls();
  names.erase(names.begin(), names.begin() + 4);
  return names;
}

// True when any part of the node is drawn inside the 768 x 1024 design area.
inline bool on_screen(const eng::Node* node) {
  const eng::Rect b = node->world_box();
  return b.max_x() >= 0 && b.min_x() <= 768 && b.max_y() >= 0 && b.min_y() <= 1024;
}

class DressUp : public ::testing::Test {
 protected:
  DressUp() { reopen(); }
  void SetUp() override { ASSERT_NE(screen, nullptr) << "the dress-up screen did not build"; }

  // Opens a fresh dress-up screen in place of whatever is running, as the mode select does.
  void reopen() {
    game.engine().loop().switch_to(Dressup_playarea::make_scene());
    game.frames(1);
    screen = game.screen_as<Dressup_playarea>();
  }

  eng::Node* node(const std::string& name) {
    eng::Node* n = game.node(name);
    EXPECT_NE(n, nullptr) << "no node " << name;
    return n;
  }
  // Taps `name` at a point no other control covers.
  void touch(const std::string& name) { game.tap(game.only_in(name, all_controls())); }
  // Opens a category and waits until its panel has come in and the lock has lifted.
  void open(const std::string& category_button) {
    touch(category_button);
    game.wait(1.05);
  }
  std::vector<std::string> sounds(std::size_t mark) const { return game.lines(mark, "sfx"); }
  // The trace lines of `kinds` after `mark`, without the lifts' "x= ... y = ..." log lines.
  std::vector<std::string> events(std::size_t mark, const std::string& kinds) const {
    std::vector<std::string> out;
    for (std::string& line : game.lines(mark, kinds))
      if (line.rfind("log x= ", 0) != 0) out.push_back(std::move(line));
    return out;
  }

  play::Game game;
  Dressup_playarea* screen = nullptr;
};

}  // namespace dressup_play
