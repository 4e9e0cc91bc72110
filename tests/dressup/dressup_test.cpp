// The dress-up screen played as a child does: open categories, page them, put items on the girl,
// finish with Done and leave by the level button or the Back key.
#include <gtest/gtest.h>

#include "app/ad_pacing.h"
#include "app/launch_flags.h"
#include "dressup/Dressup_playarea.h"
#include "dressup/categories.h"
#include "engine/base/format.h"
#include "makeup/makeover_screen_playarea.h"
#include "menus/level_screen.h"
#include "tests/dressup/dressup_play.h"
#include "tests/support/decode_ahead.h"

namespace {

using dressup_play::all_controls;
using dressup_play::DressUp;
using dressup_play::item;
using dressup_play::kCategoryButtons;
using dressup_play::kItemArrays;
using dressup_play::lower_controls;
using dressup_play::on_screen;
using Strings = std::vector<std::string>;

constexpr float kDownX = 726.437134f;

// ---- arriving -----------------------------------------------------------------------------

TEST_F(DressUp, TheGirlArrivesInHerDefaultOutfitAndOnlyTheCategoriesSlideIn) {
  EXPECT_EQ(node("dress_layer")->texture_name(), "Dress_Use_(06).png");
  EXPECT_EQ(node("necklace_layer")->texture_name(), "Nacklace_Use_(02).png");
  EXPECT_EQ(node("hair_layer")->texture_name(), "Hair_Use_(03).png");
  EXPECT_EQ(node("earring_layer")->texture_name(), "Earing_Use_(01).png");
  EXPECT_EQ(node("shoes_layer")->texture_name(), "Shoes_Use_5.png");
  EXPECT_FALSE(screen->purse_layer->visible());
  EXPECT_FALSE(screen->eye_shadow_layer->visible());
  // Item 10 is numbered (010) in every button file but the necklace's.
  EXPECT_EQ(node("hair_items[10]")->texture_name(), "Panel_hair_Button_(010).png");
  EXPECT_EQ(node("necklace_items[10]")->texture_name(), "Panel_Nacklace_Button_(10).png");

  // The tall-phone layout of the launch squeezes the screen and stretches the backdrop.
  ASSERT_TRUE(isiphone5);
  EXPECT_EQ(static_cast<eng::Node*>(screen)->scale_y(), 0.9f);
  EXPECT_EQ(screen->background->scale_y(), 1.15f);

  game.wait(0.5);
  const struct {
    const char* button;
    eng::Vec2 rest;
  } kRest[] = {{"dress_category_button", {70, 850}}, {"earring_category_button", {70, 725}},
               {"hair_category_button", {70, 600}},  {"necklace_category_button", {70, 475}},
               {"purse_category_button", {70, 350}}, {"shoes_category_button", {70, 225}}};
  for (const auto& r : kRest) EXPECT_EQ(node(r.button)->position(), r.rest) << r.button;
  for (const std::string& name : lower_controls()) {
    if (name.find("category_button") != std::string::npos) continue;
    EXPECT_FALSE(on_screen(node(name))) << name << " should wait off screen";
  }
  EXPECT_FALSE(on_screen(node("side_panel")));
  EXPECT_FALSE(on_screen(node("level_button")));
  EXPECT_EQ(screen->hair_selected + screen->dress_selected + screen->earring_selected +
                screen->necklace_selected + screen->purse_selected + screen->shoes_selected,
            0);
}

// The small face wears two pictures of the makeup screen, the lashes and the blush. Shown at the
// same scale and spaced as the makeup screen spaces them, the blush lands on her cheeks and
// not beside her head.
TEST_F(DressUp, TheBorrowedBlushSitsWithTheLashesAsOnTheMakeupFace) {
  const eng::Vec2 makeup_lashes{389.989746f, 639.7901f};
  const eng::Vec2 makeup_blush{392.984833f, 560.919678f};
  const eng::Node* lashes = node("eye_lash_layer");
  const eng::Node* blush = node("blush_layer");
  const float scale = lashes->scale_x();
  EXPECT_FLOAT_EQ(blush->scale_x(), scale);
  EXPECT_NEAR(blush->position().x - lashes->position().x,
              scale * (makeup_blush.x - makeup_lashes.x), 0.01f);
  EXPECT_NEAR(blush->position().y - lashes->position().y,
              scale * (makeup_blush.y - makeup_lashes.y), 0.01f);
}

TEST_F(DressUp, ATouchThatHitsNothingOnlyLogsItsLift) {
  game.wait(0.5);
  const std::size_t mark = game.mark();
  const eng::Vec2 p = game.outside(all_controls());
  game.tap(p);
  const Strings lines = game.lines(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("log x= ", 0), 0u) << lines[0];
}

// The screen is squeezed to 0.9 of its height: a button is hit where it is drawn, not where
// the unsqueezed layout would have put it.
TEST_F(DressUp, ControlsAreHitWhereTheyAreDrawnOnTheSqueezedLayer) {
  const eng::Rect laid_out = screen->done_button->bounding_box();  // in the layer's space
  const eng::Vec2 above_drawn{laid_out.center().x, laid_out.max_y() - 1};
  ASSERT_FALSE(screen->done_button->world_box().contains(above_drawn));
  std::size_t mark = game.mark();
  game.tap(above_drawn);
  EXPECT_EQ(game.count(mark, "log", "chartboost dress"), 0);

  mark = game.mark();
  game.tap("done_button");
  EXPECT_EQ(game.count(mark, "log", "chartboost dress"), 1);
}

// ---- every category: open, choose, page down, choose, page up -------------------------------

struct CategoryCase {
  const char* name;
  std::int32_t Dressup_playarea::*flag;
  const char* button;
  const char* items;
  const char* layer;
  const char* picture_2;   // worn picture of item 2
  const char* picture_10;  // worn picture of item 10
  eng::Vec2 cheer;         // where its cheers burst
  float down_y;            // the down button's height when the category opens
  float settled_scale;     // an item button's scale after its squash
};

const CategoryCase kCases[] = {
    {"hair",
     &Dressup_playarea::hair_selected,
     "hair_category_button",
     "hair_items",
     "hair_layer",
     "Hair_Use_(02).png",
     "Hair_Use_(010).png",
     {367, 839},
     171.559189f,
     1},
    {"dress",
     &Dressup_playarea::dress_selected,
     "dress_category_button",
     "dress_items",
     "dress_layer",
     "Dress_Use_(02).png",
     "Dress_Use_(010).png",
     {333, 469},
     170.559189f,
     1},
    {"earrings",
     &Dressup_playarea::earring_selected,
     "earring_category_button",
     "earring_items",
     "earring_layer",
     "Earing_Use_(02).png",
     "Earing_Use_(010).png",
     {377, 846},
     171.559189f,
     1},
    {"necklace",
     &Dressup_playarea::necklace_selected,
     "necklace_category_button",
     "necklace_items",
     "necklace_layer",
     "Nacklace_Use_(02).png",
     "Nacklace_Use_(010).png",
     {376, 772},
     171.559189f,
     1},
    {"purse",
     &Dressup_playarea::purse_selected,
     "purse_category_button",
     "purse_items",
     "purse_layer",
     "Purse_Use_2.png",
     "Purse_Use_10.png",
     {366, 801},
     171.559189f,
     1},
    {"shoes",
     &Dressup_playarea::shoes_selected,
     "shoes_category_button",
     "shoes_items",
     "shoes_layer",
     "Shoes_Use_2.png",
     "Shoes_Use_10.png",
     {315, 244},
     171.559189f,
     0.85f},
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class EachCategory : public DressUp, public ::testing::WithParamInterface<CategoryCase> {
 protected:
  // Items `first` to `first + 4` stand on the panel (x = 715), the other five off it.
  void expect_page(int first) {
    const CategoryCase& c = GetParam();
    for (int k = 1; k <= 10; ++k) {
      const bool shown = k >= first && k < first + 5;
      EXPECT_EQ(node(item(c.items, k))->position().x, shown ? 715.0f : 1500.0f)
          << c.name << " item " << k;
    }
  }
  // Picks item k and checks the girl wears it and the cheer bursts over it.
  void choose(int k, const char* picture) {
    const CategoryCase& c = GetParam();
    const int ads = FullScreen_ad;
    const std::size_t mark = game.mark();
    touch(item(c.items, k));
    EXPECT_EQ(node(c.layer)->texture_name(), picture);
    EXPECT_TRUE(node(c.layer)->visible());
    EXPECT_EQ(FullScreen_ad, ads + 1);
    EXPECT_EQ(game.count(mark, "sfx", "texture_change.mp3"), 1);
    EXPECT_EQ(game.count(mark, "input", "off"), 1) << "the cheer locks input";
    EXPECT_EQ(screen->cheer_x, static_cast<int>(c.cheer.x));
    EXPECT_EQ(screen->cheer_y, static_cast<int>(c.cheer.y));
    EXPECT_NE(screen->effect_particle, nullptr);
    if (screen->effect_particle) {
      EXPECT_EQ(screen->effect_particle->position(), c.cheer);
      EXPECT_EQ(screen->effect_particle->z_order(), 50);
      EXPECT_EQ(game.node("effect_particle"), screen->effect_particle);
    }
    game.wait(1.05);  // the squash has sprung back and the cheer's lock has lifted
    EXPECT_EQ(node(item(c.items, k))->scale_x(), c.settled_scale);
    EXPECT_EQ(node(item(c.items, k))->scale_y(), c.settled_scale);
  }
};

TEST_P(EachCategory, OpensPagesAndPutsItsItemsOnTheGirl) {
  const CategoryCase& c = GetParam();
  game.wait(0.5);

  // Open: only this flag, the tap sound, a lock of one second, one spin of the button.
  std::size_t mark = game.mark();
  touch(c.button);
  EXPECT_EQ(screen->*c.flag, 1);
  EXPECT_EQ(screen->hair_selected + screen->dress_selected + screen->earring_selected +
                screen->necklace_selected + screen->purse_selected + screen->shoes_selected,
            1);
  EXPECT_EQ(sounds(mark), Strings{"sfx tap_sound.mp3"});
  game.wait(0.4);
  EXPECT_EQ(node(c.button)->rotation(), 360.0f);
  game.wait(0.65);
  const auto off = game.first_frame(mark, "input", "off");
  const auto on = game.first_frame(mark, "input", "on");
  ASSERT_TRUE(off && on);
  EXPECT_EQ(*on - *off, 60);
  expect_page(1);
  EXPECT_EQ(node("side_panel")->position(), (eng::Vec2{700, 500}));
  EXPECT_EQ(node("down_button")->position(), (eng::Vec2{kDownX, c.down_y}));
  EXPECT_FALSE(on_screen(node("up_button")));

  choose(2, c.picture_2);

  // Down: items 6 to 10 come in, the up button takes the down button's turn.
  mark = game.mark();
  touch("down_button");
  EXPECT_EQ(screen->panel_page, 1);
  EXPECT_EQ(sounds(mark), Strings{"sfx tap_sound.mp3"});
  EXPECT_EQ(game.count(mark, "input", "off"), 0) << "paging takes no lock";
  game.wait(0.8);
  expect_page(6);
  EXPECT_EQ(node("up_button")->position(), (eng::Vec2{716, 839.46051f}));
  EXPECT_EQ(node("down_button")->position(), (eng::Vec2{1500, 170}));

  choose(10, c.picture_10);

  // Up: back to items 1 to 5, the down button at its usual height (for the dress too).
  touch("up_button");
  EXPECT_EQ(screen->panel_page, 0);
  game.wait(0.8);
  expect_page(1);
  EXPECT_EQ(node("down_button")->position(), (eng::Vec2{kDownX, 171.559189f}));
  EXPECT_EQ(node("up_button")->position(), (eng::Vec2{1500, 820}));

  choose(2, c.picture_2);
}

INSTANTIATE_TEST_SUITE_P(DressUp, EachCategory, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The items the girl can wear are held as file bytes: the open category's page is decoded while
// its panel comes in, a pick wears one without decoding, and what neither the girl nor the panel
// shows goes back to bytes; a child faster than the decoding still sees the item she picked.
class HeldItems : public EachCategory {
 protected:
  void SetUp() override {
    play::use_header_sized_preloader(game.engine());
    reopen();
    ASSERT_NE(screen, nullptr);
  }
  void decode_ahead() { play::decode_ahead(game.engine()); }
  // Item k of the category as worn.
  std::string worn(int k) {
    for (const dressup::Category& c : dressup::kCategories) {
      if (GetParam().name == std::string_view(c.name)) return eng::format(c.worn_pattern, k);
    }
    return {};
  }
  // The items decoded now, of 1 to 10.
  std::vector<int> decoded_items() {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (play::kept(game.engine(), worn(k)) == "decoded") out.push_back(k);
    return out;
  }
};

TEST_P(HeldItems, ThePanelsPageIsDecodedAheadAndWhatIsNoLongerShownGoesBackToBytes) {
  const CategoryCase& c = GetParam();
  decode_ahead();
  const std::string first = node(c.layer)->texture_name();
  std::vector<int> only_worn;
  for (int k = 1; k <= 10; ++k)
    if (worn(k) == first) only_worn.push_back(k);
  EXPECT_EQ(decoded_items(), only_worn) << "the girl as she arrives";

  game.wait(0.5);  // the category buttons have slid in
  open(c.button);
  decode_ahead();
  std::vector<int> page = {1, 2, 3, 4, 5};
  for (int k : only_worn)
    if (k > 5) page.push_back(k);
  EXPECT_EQ(decoded_items(), page);

  touch("down_button");
  game.wait(0.8);
  decode_ahead();
  page = {6, 7, 8, 9, 10};
  for (int k : only_worn)
    if (k <= 5) page.insert(page.begin(), k);
  EXPECT_EQ(decoded_items(), page);
  touch(item(c.items, 10));
  ASSERT_EQ(node(c.layer)->texture_name(), c.picture_10);
  EXPECT_FALSE(play::draw(game.engine(), c.picture_10).decoded_now);

  game.wait(1.05);
  game.back();
  ASSERT_EQ(game.screen(), "level_screen");
  decode_ahead();
  EXPECT_EQ(decoded_items(), std::vector<int>{}) << "the mode select keeps them as bytes";
  EXPECT_EQ(game.since(0, "error").size(), 0u);
}

TEST_P(HeldItems, AChildFasterThanTheDecodingSeesTheItemDrawnFromItsOwnFile) {
  const CategoryCase& c = GetParam();
  game.wait(0.5);
  open(c.button);
  touch(item(c.items, 2));
  ASSERT_EQ(node(c.layer)->texture_name(), c.picture_2);
  EXPECT_TRUE(play::drawn_from_its_file(game.engine(), c.picture_2));
  decode_ahead();  // the decode landing late changes nothing
  EXPECT_EQ(game.since(0, "error").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DressUp, HeldItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUp, ThePursesFirstPageStandsHigherWhenReachedWithTheUpButton) {
  game.wait(0.5);
  open("purse_category_button");
  EXPECT_EQ(node("purse_items[2]")->position(), (eng::Vec2{715, 610}));
  EXPECT_EQ(node("purse_items[5]")->position(), (eng::Vec2{715, 250}));
  touch("down_button");
  game.wait(0.8);
  touch("up_button");
  game.wait(0.8);
  EXPECT_EQ(node("purse_items[2]")->position(), (eng::Vec2{715, 650}));
  EXPECT_EQ(node("purse_items[5]")->position(), (eng::Vec2{715, 280}));
}

TEST_F(DressUp, OpeningAnotherCategorySendsThePreviousAwayAndStartsOnItsFirstPage) {
  game.wait(0.5);
  open("hair_category_button");
  touch("down_button");
  game.wait(0.8);
  ASSERT_EQ(screen->panel_page, 1);

  open("dress_category_button");
  EXPECT_EQ(screen->hair_selected, 0);
  EXPECT_EQ(screen->dress_selected, 1);
  EXPECT_EQ(screen->panel_page, 0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FALSE(on_screen(node(item("hair_items", k)))) << k;
    EXPECT_EQ(node(item("dress_items", k))->position().x, k <= 5 ? 715.0f : 1500.0f) << k;
  }
  EXPECT_TRUE(on_screen(node("down_button")));
  EXPECT_FALSE(on_screen(node("up_button")));

  // Its own button is spent while it is open; the hair's works again.
  std::size_t mark = game.mark();
  touch("dress_category_button");
  EXPECT_TRUE(sounds(mark).empty());
  touch("hair_category_button");
  EXPECT_EQ(screen->hair_selected, 1);
  EXPECT_EQ(screen->dress_selected, 0);
}

TEST_F(DressUp, TheOneSecondLockAfterOpeningSwallowsATap) {
  game.wait(0.5);
  touch("hair_category_button");
  game.wait(0.5);
  std::size_t mark = game.mark();
  touch("dress_category_button");
  EXPECT_TRUE(game.lines(mark).empty()) << "not even the lift is delivered";
  EXPECT_EQ(screen->hair_selected, 1);
  EXPECT_EQ(screen->dress_selected, 0);

  game.wait(0.5);
  mark = game.mark();
  touch("dress_category_button");
  EXPECT_EQ(screen->dress_selected, 1);
  EXPECT_EQ(sounds(mark), Strings{"sfx tap_sound.mp3"});
}

// A page number beyond 0 and 1 would leave items 6 to 10 on the panel with no button able to
// take them away, until another category is opened.
TEST_F(DressUp, ASecondTapOnASlidingPagingButtonDoesNotStrandThePanel) {
  game.wait(0.5);
  open("hair_category_button");
  for (const char* paging : {"down_button", "up_button"}) {
    touch(paging);
    game.frames(1);
    // The finger lands again on the part of the button still on screen.
    const eng::Rect box = node(paging)->world_box();
    ASSERT_LT(box.min_x(), 760.0f) << paging << " already left the screen";
    const std::size_t mark = game.mark();
    game.tap(eng::Vec2{box.min_x() + 4, box.center().y});
    EXPECT_EQ(game.count(mark, "sfx", "tap_sound.mp3"), 0) << paging;
    EXPECT_EQ(screen->panel_page, paging == std::string("down_button") ? 1 : 0);
    game.wait(0.8);
  }
  // After down, down, up, up the panel pages as before.
  touch("down_button");
  game.wait(0.8);
  EXPECT_EQ(node("hair_items[6]")->position().x, 715.0f);
  EXPECT_EQ(node("hair_items[1]")->position().x, 1500.0f);
  touch("up_button");
  game.wait(0.8);
  EXPECT_EQ(node("hair_items[1]")->position().x, 715.0f);
  EXPECT_EQ(node("hair_items[6]")->position().x, 1500.0f);
}

// ---- choices ------------------------------------------------------------------------------

// While pages slide, buttons cross; every button under the finger counts, in the order hair,
// dress, ... and items 1 to 10, so the later button's picture stays.
TEST_F(DressUp, TwoItemButtonsUnderOneFingerAreBothHandledInLoopOrder) {
  game.wait(0.5);
  open("hair_category_button");
  const eng::Vec2 spot = screen->hair_items[3]->position();
  screen->hair_items[8]->set_position(spot);   // sliding in over item 3
  screen->dress_items[4]->set_position(spot);  // a dress button passing by
  game.engine().set_random(play::scripted_random({0, 1, 2}));
  const eng::Vec2 finger = screen->to_world().apply(spot);
  Strings under;
  for (const std::string& name : all_controls())
    if (node(name)->world_box().contains(finger)) under.push_back(name);
  ASSERT_EQ(under, (Strings{"hair_items[3]", "hair_items[8]", "dress_items[4]"}));

  const std::size_t mark = game.mark();
  game.tap(finger);
  EXPECT_EQ(FullScreen_ad, 3);
  EXPECT_EQ(screen->hair_layer->texture_name(), "Hair_Use_(08).png");
  EXPECT_EQ(screen->dress_layer->texture_name(), "Dress_Use_(04).png");
  Strings cheers;
  for (const std::string& line : game.lines(mark, "log"))
    if (line.rfind("log case", 0) == 0) cheers.push_back(line);
  EXPECT_EQ(cheers, (Strings{"log case1", "log case2", "log case3"}));
  EXPECT_EQ(game.count(mark, "sfx", "texture_change.mp3"), 3);
  ASSERT_NE(screen->effect_particle, nullptr);
  EXPECT_EQ(screen->effect_particle->position(), (eng::Vec2{333, 469}))
      << "the last cheer bursts over the dress";
  game.wait(1);
  EXPECT_TRUE(game.engine().events().enabled()) << "three cheers still lift after one second";
}

TEST_F(DressUp, ChoosingTheItemAlreadyWornStillCountsAndCheers) {
  game.wait(0.5);
  open("purse_category_button");
  const eng::Size rectangle = screen->purse_layer->content_size();
  touch("purse_items[3]");
  game.wait(1.05);
  const std::size_t mark = game.mark();
  touch("purse_items[3]");
  EXPECT_EQ(FullScreen_ad, 2);
  EXPECT_EQ(screen->purse_layer->texture_name(), "Purse_Use_3.png");
  EXPECT_TRUE(screen->purse_layer->visible());
  EXPECT_EQ(game.count(mark, "sfx", "texture_change.mp3"), 1);
  // The layer keeps the rectangle of its first picture.
  EXPECT_EQ(screen->purse_layer->content_size(), rectangle);
}

// Picks on the makeup screen and on this one count towards one full-screen ad every 30 picks,
// and leaving for the menus resets nothing.
TEST_F(DressUp, PicksShareTheAdCounterWithTheMakeupScreen) {
  game.engine().loop().switch_to(makeover_screen_playarea::make_scene());
  game.wait(1);
  for (int i = 0; i < 15; ++i) {
    game.tap(game.centre("eye_ball_items[2]"));
    game.wait(1.05);
  }
  ASSERT_EQ(FullScreen_ad, 15) << "the makeup screen's shade picks";

  reopen();
  game.wait(0.5);
  open("shoes_category_button");
  std::size_t mark = game.mark();
  for (int i = 0; i < 15; ++i) {
    touch("shoes_items[4]");
    game.wait(1.05);
  }
  EXPECT_EQ(FullScreen_ad, 30);
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 0);

  // Away to the mode select and back: the 31st pick brings the ad.
  game.back();
  game.frames(1);
  ASSERT_EQ(game.screen(), "level_screen");
  reopen();
  game.wait(0.5);
  open("hair_category_button");
  mark = game.mark();
  touch("hair_items[1]");
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 1);
  EXPECT_EQ(FullScreen_ad, 1);
}

// ---- the top buttons and Done -------------------------------------------------------------

TEST_F(DressUp, DoneBeforeAnyChoiceClearsTheScreenAndBringsInTheWayBack) {
  game.wait(0.5);
  const eng::Vec2 landing = screen->to_world().apply(eng::Vec2{710, 960});
  std::size_t mark = game.mark();
  touch("done_button");
  ASSERT_FALSE(events(mark, "log").empty());
  EXPECT_EQ(events(mark, "log").front(), "log chartboost dress");
  EXPECT_EQ(game.lines(mark, "bridge sfx input"),
            (Strings{"bridge showChartboost_FULLAD", "sfx pretty.mp3"}))
      << "Done takes no lock";

  ASSERT_NE(screen->snow_particle, nullptr);
  EXPECT_EQ(screen->snow_particle->texture_name(), "snow.plist");
  EXPECT_EQ(screen->snow_particle->position(), (eng::Vec2{384, 1100}));
  EXPECT_EQ(screen->snow_particle->z_order(), 20);
  ASSERT_NE(screen->effect_particle, nullptr);
  EXPECT_EQ(screen->effect_particle->texture_name(), "attrection_star.plist");
  EXPECT_EQ(screen->effect_particle->position(), (eng::Vec2{373, 707}));
  EXPECT_EQ(screen->effect_particle->z_order(), 5);
  EXPECT_EQ(screen->dress_layer->texture_name(), "Dress_Use_(06).png");
  EXPECT_FALSE(screen->purse_layer->visible());
  for (const std::string& name : lower_controls())
    EXPECT_FALSE(on_screen(node(name))) << name << " is still on screen after Done";
  EXPECT_FALSE(on_screen(node("done_button")));
  EXPECT_TRUE(on_screen(node("more_button")));
  EXPECT_TRUE(on_screen(node("video_button")));

  // Its first two seconds the level button stays away; a tap where it will land does nothing.
  game.wait(1.9);
  EXPECT_FALSE(on_screen(node("level_button")));
  mark = game.mark();
  game.tap(landing);
  EXPECT_EQ(game.count(mark, "sfx", "tap_sound.mp3"), 0);
  game.frames(2);
  EXPECT_EQ(game.screen(), "Dressup_playarea");

  // It flies in over one second to where Done stood, then spins once over three.
  game.wait(1.1);
  EXPECT_EQ(screen->level_button->position(), (eng::Vec2{710, 960}));
  game.wait(1.5);
  EXPECT_NE(screen->level_button->rotation(), 0.0f) << "spinning";
  mark = game.mark();
  game.tap(landing);
  EXPECT_EQ(sounds(mark), Strings{"sfx tap_sound.mp3"});
  game.frames(1);
  EXPECT_EQ(game.screen(), "level_screen");
}

// A slide still running when Done parks a control would carry it back on screen.
TEST_F(DressUp, DoneStopsEverySlideSoNothingComesBack) {
  // Done while the category buttons are still sliding in...
  touch("done_button");
  game.wait(1);
  for (const char* button : kCategoryButtons) EXPECT_FALSE(on_screen(node(button))) << button;

  // ...and, on a fresh screen, while a page slides.
  reopen();
  game.wait(0.5);
  open("necklace_category_button");
  touch("down_button");
  game.frames(6);
  touch("done_button");
  game.wait(1);
  for (const std::string& name : lower_controls()) EXPECT_FALSE(on_screen(node(name))) << name;
  EXPECT_FALSE(on_screen(node("side_panel")));
}

TEST_F(DressUp, MoreBlocksNothingAndVideoBlocksEveryTouchForEightTenthsOfASecond) {
  std::size_t mark = game.mark();
  touch("more_button");
  EXPECT_EQ(game.lines(mark, "sfx bridge input"),
            (Strings{"sfx Button_touch.mp3", "bridge moreGames"}));

  mark = game.mark();
  touch("video_button");
  EXPECT_EQ(game.lines(mark, "sfx bridge input"),
            (Strings{"sfx done.mp3", "bridge displayVideoAds", "input off"}));
  ASSERT_FALSE(events(mark, "log").empty());
  EXPECT_EQ(events(mark, "log").back(), "log Video_ad") << "logged after the lock is taken";
  const auto off = game.first_frame(mark, "input", "off");
  game.wait(0.9);
  const auto on = game.first_frame(mark, "input", "on");
  ASSERT_TRUE(off && on);
  EXPECT_EQ(*on - *off, 48);
}

TEST_F(DressUp, TheBackKeyLeadsToTheModeSelectAndOtherKeysDoNothing) {
  std::size_t mark = game.mark();
  game.driver().key(eng::keys::other);
  EXPECT_TRUE(game.lines(mark).empty());
  game.back();
  game.frames(1);
  EXPECT_EQ(game.count(mark, "log", "You pressed back button"), 1);
  EXPECT_EQ(game.screen(), "level_screen");
}

TEST_F(DressUp, TheModeSelectOpensThisScreen) {
  game.engine().loop().switch_to(level_screen::make_scene());
  game.wait(1);
  game.tap("dressup_button");
  game.wait(2.5);
  ASSERT_EQ(game.screen(), "Dressup_playarea");
  EXPECT_TRUE(game.engine().events().enabled());
}

}  // namespace
