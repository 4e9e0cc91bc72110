// Each screen's asset declaration (what the desktop game decodes ahead and keeps) holds exactly
// what the screen's code loads: the names in its own sources and in the shared code it uses
// (the More and Video buttons, the cheers), plus the textures its particle descriptions name.
// Building each screen in the headless engine loads nothing beyond its declaration, and shows
// exactly the lines of text it declares.
#include "app/screen_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
#include "tests/assets/asset_refs.h"
#include "tests/support/game_fixture.h"

namespace {

using Names = std::set<std::string>;

struct ScreenCase {
  const char* screen;
  std::unique_ptr<eng::Scene> (*make_scene)();
  // Sources whose loads are the screen's: path prefixes under the source root.
  std::vector<std::string> sources;
};

// The shared code a screen uses: every screen has the More or Video buttons of app/screen.cpp;
// the activities cheer through app/cheer.cpp.
const ScreenCase kScreens[] = {
    {"HelloWorld", HelloWorld::make_scene, {"menus/HelloWorld.", "app/screen.cpp"}},
    {"Description_screen",
     Description_screen::make_scene,
     {"menus/Description_screen.", "app/screen.cpp"}},
    {"level_screen", level_screen::make_scene, {"menus/level_screen.", "app/screen.cpp"}},
    {"spa_screen_playarea",
     spa_screen_playarea::make_scene,
     {"spa/", "app/screen.cpp", "app/cheer.cpp"}},
    {"makeover_screen_playarea",
     makeover_screen_playarea::make_scene,
     {"makeup/", "app/screen.cpp", "app/cheer.cpp"}},
    {"Dressup_playarea",
     Dressup_playarea::make_scene,
     {"dressup/", "app/screen.cpp", "app/cheer.cpp"}},
};

bool has_suffix(const std::string& s, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texture file a shipped particle description names, or "": the text of the <string> that
// follows <key>textureFileName</key>, white space between them allowed.
std::string particle_texture(const std::string& plist) {
  const std::string text = read_text(std::string(GLAMBERLY_ASSET_DIR) + "/" + plist);
  const std::string key = "<key>textureFileName</key>", open = "<string>", close = "</string>";
  std::size_t at = text.find(key);
  if (at == std::string::npos) return "";
  at = text.find_first_not_of(" \t\r\n", at + key.size());
  if (at == std::string::npos || text.compare(at, open.size(), open) != 0) return "";
  at += open.size();
  const std::size_t end = text.find('<', at);
  if (end == std::string::npos || text.compare(end, close.size(), close) != 0) return "";
  return text.substr(at, end - at);
}

struct Loads {
  Names pictures, sounds, particles;
};

// What the screen's code loads, read from its sources (the declarations themselves left out).
Loads loads_in_sources(const ScreenCase& c) {
  const assetrefs::Scan scan =
      assetrefs::scan_sources(GLAMBERLY_SOURCE_DIR, {"app", "menus", "spa", "makeup", "dressup"});
  Loads loads;
  for (const assetrefs::Ref& ref : scan.refs) {
    const bool declaration = ref.where.find("/assets.cpp:") != std::string::npos ||
                             ref.where.rfind("app/screen_assets", 0) == 0;
    const bool own = std::any_of(c.sources.begin(), c.sources.end(),
                                 [&](const std::string& p) { return ref.where.rfind(p, 0) == 0; });
    if (declaration || !own) continue;
    if (has_suffix(ref.name, ".png")) loads.pictures.insert(ref.name);
    if (has_suffix(ref.name, ".mp3")) loads.sounds.insert(ref.name);
    if (has_suffix(ref.name, ".plist")) loads.particles.insert(ref.name);
  }
  for (const std::string& plist : loads.particles) {
    const std::string texture = particle_texture(plist);
    if (!texture.empty()) loads.pictures.insert(texture);
  }
  return loads;
}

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

TEST(ScreenAssets, EachDeclarationHoldsWhatItsScreensCodeLoads) {
  ASSERT_EQ(all_screen_assets().size(), std::size(kScreens));
  for (const ScreenCase& c : kScreens) {
    const ScreenAssets* declared = screen_assets(c.screen);
    ASSERT_NE(declared, nullptr) << c.screen;
    const Loads loads = loads_in_sources(c);
    ASSERT_FALSE(loads.pictures.empty()) << c.screen;
    expect_same(c.screen, "pictures", as_set(declared->pictures), loads.pictures);
    expect_same(c.screen, "sounds", as_set(declared->sounds), loads.sounds);
    expect_same(c.screen, "particle descriptions", as_set(declared->particles), loads.particles);
    for (const char* next : declared->likely_next) {
      EXPECT_NE(screen_assets(next), nullptr)
          << c.screen << " names an unknown next screen " << next;
    }
  }
}

TEST(ScreenAssets, BuildingAScreenLoadsOnlyWhatItDeclares) {
  for (const ScreenCase& c : kScreens) {
    play::Game game;
    eng::TextureCache& textures = game.engine().textures();
    // The launch has built the main menu already, and nothing else: for the main menu count
    // what the launch loaded, for the others what their own build adds.
    const bool main_menu = std::string(c.screen) == main_menu_assets().screen;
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
  const std::vector<std::string> own = expand_names(main_menu_assets().pictures);
  ASSERT_GE(wish.pictures.size(), own.size());
  EXPECT_TRUE(std::equal(own.begin(), own.end(), wish.pictures.begin()));
  for (const char* name : mode_select_assets().pictures) {
    EXPECT_NE(std::find(wish.pictures.begin(), wish.pictures.end(), name), wish.pictures.end())
        << name;
  }
  EXPECT_EQ(Names(wish.pictures.begin(), wish.pictures.end()).size(), wish.pictures.size());
  EXPECT_EQ(keys_of(wish.lines), keys_of(description_assets().lines));  // one tap away
  EXPECT_EQ(keys_of(wish.lines).size(), wish.lines.size());
  EXPECT_TRUE(wish_for("no_such_screen").pictures.empty());
}

}  // namespace
