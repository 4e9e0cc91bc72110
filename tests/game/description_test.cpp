// The description screen: its ad request, the nine lines, the sliding Home button and Back.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "menus/Description_screen.h"
#include "tests/support/game_fixture.h"

namespace {

using play::Game;

// Opens the description screen from the main menu's help button.
Description_screen* open_description(Game& game) {
  game.tap("help_button");
  return game.screen_as<Description_screen>();
}

TEST(Description, EachVisitAsksForOneFullScreenAd) {
  Game game;
  const std::size_t mark = game.mark();
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_NE(open_description(game), nullptr);
    game.back();
    ASSERT_EQ(game.screen(), "HelloWorld");
  }
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 2);
  EXPECT_EQ(game.count(mark, "log", "AppLovin_FullAd CALLED"), 2);
}

TEST(Description, ShowsNineUnscaledBlackLinesSeventyPointsApart) {
  Game game;
  Description_screen* screen = open_description(game);
  ASSERT_NE(screen, nullptr);
  const char* texts[] = {"Welcome to Rudururuz Uvavuvidazi Vovid",
                         "All Girl like a Spa Makeup & Dressup",
                         "this girl is a Ready to the party Celebrity",
                         "Now Dressup the girl for Zuriverav",
                         "In This game all dress for a Zuriverav",
                         "Like Attractive Makeup and Dressupup",
                         "With Amazing Attractive Accessories And",
                         "Costumes And Ready to look like a",
                         "Frostelle"};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const eng::Label* line = screen->text_lines[i];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, game.node("text_lines[" + std::to_string(i) + "]"));
    EXPECT_EQ(line->text(), texts[i]);
    EXPECT_EQ(line->position(), (eng::Vec2{375.014343f, 750.0f - 70 * i}));
    EXPECT_EQ(line->scale_x(), 1.0f);
    EXPECT_EQ(line->scale_y(), 1.0f);
    EXPECT_EQ(line->texture_name(), "Marker_Felt.ttf");
  }
  // Line 7 is set one point smaller: for the same font its picture is no taller than line 6's.
  EXPECT_LE(screen->text_lines[6]->content_size().height,
            screen->text_lines[5]->content_size().height);
}

TEST(Description, HomeSlidesInAfterThreeSecondsAndAnswersOnTheWay) {
  Game game;
  Description_screen* screen = open_description(game);
  ASSERT_NE(screen, nullptr);
  const long built = game.frame() - 1;  // the help tap went down in this frame
  EXPECT_EQ(screen->home_button->position(), (eng::Vec2{-175.506287f, 940.273621f}));
  game.frames(built + 180 - game.frame());
  EXPECT_EQ(screen->home_button->position(), (eng::Vec2{-175.506287f, 940.273621f}));
  game.frames(30);
  const eng::Vec2 halfway = screen->home_button->position();
  EXPECT_GT(halfway.x, -175.506287f);
  EXPECT_LT(halfway.x, 75.0f);
  game.frames(30);
  EXPECT_EQ(screen->home_button->position(), (eng::Vec2{75, 940}));

  const std::size_t mark = game.mark();
  game.tap("home_button");
  EXPECT_EQ(game.lines(mark, "sfx scene"),
            (std::vector<std::string>{"sfx play_btn.mp3", "scene HelloWorld"}));
}

TEST(Description, HomeWhileSlidingAndBackAtOnceBothLeadHome) {
  {
    Game game;
    open_description(game);
    game.wait(3.5);  // halfway in
    game.tap("home_button");
    EXPECT_EQ(game.screen(), "HelloWorld");
  }
  {
    Game game;
    open_description(game);
    const std::size_t mark = game.mark();
    game.back();
    EXPECT_EQ(game.lines(mark, "log scene"),
              (std::vector<std::string>{"log You pressed back button", "log chartboost main",
                                        "scene HelloWorld"}));
  }
}

TEST(Description, NothingButHomeAnswers) {
  Game game;
  open_description(game);
  game.wait(4);
  const std::size_t mark = game.mark();
  for (int i = 0; i < 9; ++i) game.tap("text_lines[" + std::to_string(i) + "]");
  game.driver().key(eng::keys::other);
  EXPECT_EQ(game.screen(), "Description_screen");
  EXPECT_EQ(game.lines(mark, "sfx scene bridge input"), std::vector<std::string>{});
}

}  // namespace
