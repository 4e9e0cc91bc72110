// Each screen's asset table entry (what the desktop game decodes ahead and keeps), as the build
// derives it from the screen's sources: building each screen in the headless engine loads nothing
// beyond its entry and shows exactly the lines of text it gives, and a running screen's wish
// holds its own files first, then those of the screens it leads to.
#include "app/screen_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dressup/Dressup_playarea.h"
#include "engine/scene/label.h"
#include "makeup/makeover_screen_playarea.h"
#include "menus/Description_screen.h"
#include "menus/HelloWorld.h"
#include "menus/level_screen.h"
#include "spa/spa_screen_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

using Names = std::set<std::string>;

struct ScreenCase {
  const char* screen;
  std::unique_ptr<eng::Scene> (*make_scene)();
};

const ScreenCase kScreens[] = {
    {"HelloWorld", HelloWorld::make_scene},
    {"Description_screen", Description_screen::make_scene},
    {"level_screen", level_screen::make_scene},
    {"spa_screen_playarea", spa_screen_playarea::make_scene},
    {"makeover_screen_playarea", makeover_screen_playarea::make_scene},
    {"Dressup_playarea", Dressup_playarea::make_scene},
};

Names as_set(const std::vector<const char*>& names) {
  const std::vector<std::string> expanded = expand_names(names);
  return {expanded.begin(), expanded.end()};
}

std::string listed(const Names& names) {
  std::string out;
  for (const std::string& n : names) out += "  " + n + "\n";
  return out;
}

Names minus(const Names& a, const Names& b) {
  Names out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

// The texture keys of the declared lines, as the labels that show them look them up.
Names keys_of(const std::vector<eng::PreloadLine>& lines) {
  Names keys;
  for (const eng::PreloadLine& l : lines) {
    keys.insert(eng::Label::texture_key(l.font, l.point_size, l.text));
  }
  return keys;
}

// The texture keys of every label under `node`.
Names label_keys(const eng::Node& node) {
  Names keys;
  if (const auto* label = dynamic_cast<const eng::Label*>(&node)) keys.insert(label->texture_key());
  for (const auto& child : node.children()) keys.merge(label_keys(*child));
  return keys;
}

void expect_same(const char* screen, const char* what, const Names& declared, const Names& loaded) {
  EXPECT_TRUE(minus(loaded, declared).empty())
      << screen << " loads " << what << " it does not declare:\n"
      << listed(minus(loaded, declared));
  EXPECT_TRUE(minus(declared, loaded).empty())
      << screen << " declares " << what << " it never loads:\n"
      << listed(minus(declared, loaded));
}

// The derived table names every screen once, the main menu first, and leads only to screens.
TEST(ScreenAssets, TheTableHoldsEveryScreenOnceAndLeadsOnlyToScreens) {
  ASSERT_EQ(all_screen_assets().size(), std::size(kScreens));
  EXPECT_STREQ(all_screen_assets().front()->screen, "HelloWorld");
  for (const ScreenCase& c : kScreens) {
    const ScreenAssets* declared = screen_assets(c.screen);
    ASSERT_NE(declared, nullptr) << c.screen;
    EXPECT_FALSE(declared->pictures.empty()) << c.screen;
    EXPECT_FALSE(declared->likely_next.empty()) << c.screen;
    for (const char* next : declared->likely_next) {
      EXPECT_NE(screen_assets(next), nullptr)
          << c.screen << " names an unknown next screen " << next;
      EXPECT_STRNE(next, c.screen);
    }
  }
}

TEST(ScreenAssets, BuildingAScreenLoadsOnlyWhatItDeclares) {
  for (const ScreenCase& c : kScreens) {
    play::Game game;
    eng::TextureCache& textures = game.engine().textures();
    // The launch has built the main menu already, and nothing else: for the main menu count
    // what the launch loaded, for the others what their own build adds.
    const bool main_menu = std::string(c.screen) == all_screen_assets().front()->screen;
    const std::size_t known = main_menu ? 0 : textures.file_names().size();
    const std::size_t mark = game.mark();
    game.engine().loop().switch_to(c.make_scene());
    game.wait(1);
    ASSERT_EQ(game.screen(), c.screen);

    const ScreenAssets* declared = screen_assets(c.screen);
    ASSERT_NE(declared, nullptr) << c.screen;
    const std::vector<std::string> names = textures.file_names();
    const Names loaded(names.begin() + static_cast<std::ptrdiff_t>(known), names.end());
    EXPECT_FALSE(loaded.empty()) << c.screen;
    EXPECT_TRUE(minus(loaded, as_set(declared->pictures)).empty())
        << c.screen << " built with undeclared pictures:\n"
        << listed(minus(loaded, as_set(declared->pictures)));
    Names played;
    for (const auto& e : game.since(mark, "sfx")) played.insert(e.text);
    EXPECT_TRUE(minus(played, as_set(declared->sounds)).empty())
        << c.screen << " played undeclared sounds:\n"
        << listed(minus(played, as_set(declared->sounds)));
    expect_same(c.screen, "lines of text", keys_of(declared->lines),
                label_keys(*game.engine().loop().running_scene()));
  }
}

TEST(ScreenAssets, AWishHoldsTheScreenFirstThenItsLikelyNextScreensEachNameOnce) {
  const eng::PreloadWish wish = wish_for("HelloWorld");
  const std::vector<std::string> own = expand_names(screen_assets("HelloWorld")->pictures);
  ASSERT_GE(wish.pictures.size(), own.size());
  EXPECT_TRUE(std::equal(own.begin(), own.end(), wish.pictures.begin()));
  for (const char* name : screen_assets("level_screen")->pictures) {
    EXPECT_NE(std::find(wish.pictures.begin(), wish.pictures.end(), name), wish.pictures.end())
        << name;
  }
  EXPECT_EQ(Names(wish.pictures.begin(), wish.pictures.end()).size(), wish.pictures.size());
  EXPECT_EQ(keys_of(wish.lines),
            keys_of(screen_assets("Description_screen")->lines));  // one tap away
  EXPECT_EQ(keys_of(wish.lines).size(), wish.lines.size());
  EXPECT_TRUE(wish_for("no_such_screen").pictures.empty());
}

}  // namespace
