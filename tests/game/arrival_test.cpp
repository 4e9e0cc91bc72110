// Moving to a screen whose files are still on their way, as on a web page fetching them in the
// background: the move waits behind the touch lock with the turning snowflake, and happens once
// they have arrived.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

using play::Game;
using play::GameOptions;

struct Move {
  const char* name;
  const char* before;   // taps that lead to the screen the move starts on
  const char* tap;      // the tap that asks for the move
  const char* pending;  // a file of the next screen's, not arrived yet
  const char* from;
  const char* to;
  double settle;  // seconds the move takes when nothing is pending
};

const Move kMoves[] = {
    {"play", "", "play_button", "Spa_View.png", "HelloWorld", "level_screen", 0.1},
    {"help", "", "help_button", "Marker_Felt.ttf", "HelloWorld", "Description_screen", 0.1},
    {"an activity", "play_button", "spa_button", "spa_bg.png", "level_screen",
     "spa_screen_playarea", 2.5},
};

GameOptions pending(const char* file) {
  GameOptions options;
  options.pending_files = {file};
  return options;
}

TEST(ArrivalWait, AMoveWaitsBehindTheLockWithTheSnowflakeUntilItsFilesHaveArrived) {
  for (const Move& m : kMoves) {
    SCOPED_TRACE(m.name);
    Game game(pending(m.pending));
    if (*m.before) {
      game.tap(m.before);
      game.wait(0.5);
    }
    ASSERT_EQ(game.screen(), m.from);
    game.tap(m.tap);
    game.wait(m.settle + 3);

    EXPECT_EQ(game.screen(), m.from) << "no half-built screen while its files are away";
    eng::Node* mark = game.node("arrival_wait");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->visible());
    const float turned = mark->rotation();
    game.frames(10);
    EXPECT_NE(mark->rotation(), turned) << "the snowflake turns";
    EXPECT_FALSE(game.engine().events().enabled()) << "the screen is locked";

    const std::size_t waited = game.mark();
    game.tap(game.centre(m.tap));
    game.back();
    EXPECT_EQ(game.lines(waited, "sfx bridge log scene"), std::vector<std::string>{})
        << "taps and Back go nowhere while it waits";

    game.driver().arrive(m.pending);
    game.frames(2);
    EXPECT_EQ(game.screen(), m.to);
    EXPECT_EQ(game.node("arrival_wait"), nullptr);
    EXPECT_EQ(game.count(waited, "scene", m.to), 1) << "one move, however long the wait";
  }
}

TEST(ArrivalWait, TheNewScreenAnswersAfterTheWait) {
  Game game(pending("Spa_View.png"));
  game.tap("play_button");
  game.wait(3);
  game.driver().arrive("Spa_View.png");
  game.wait(1);
  ASSERT_EQ(game.screen(), "level_screen");
  const std::size_t mark = game.mark();
  game.tap("home_button");
  game.wait(0.5);
  EXPECT_EQ(game.screen(), "HelloWorld");
  EXPECT_GE(game.count(mark, "scene", "HelloWorld"), 1);
}

TEST(ArrivalWait, AFileThatArrivedInTimeCostsNoWait) {
  // The dress-up's picture, pending while the mode select opens.
  const auto play = [](GameOptions options) {
    Game game(std::move(options));
    game.tap("play_button");
    game.wait(1);
    EXPECT_EQ(game.screen(), "level_screen");
    return game.lines(0);
  };
  EXPECT_EQ(play(pending("Dress_Up_Bg.png")), play({})) << "the trace of every file at hand";
}

}  // namespace
