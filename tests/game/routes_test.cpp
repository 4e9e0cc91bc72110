// The route table: every route opens the screen it is named after, with its sound first, and a
// name the table lacks changes nothing but one error line.
#include "app/routes.h"

#include <gtest/gtest.h>

#include <string>

#include "router/routes.h"
#include "tests/support/game_fixture.h"

namespace {

using play::Game;

TEST(Routes, EveryRouteOpensTheScreenItIsNamedAfter) {
  Game game;
  for (const Route& route : routes()) {
    const std::string screen(route.screen);
    SCOPED_TRACE(screen);
    const std::size_t mark = game.mark();
    go_to(route.screen, "click.mp3");
    game.frames(1);
    EXPECT_EQ(game.screen(), screen);
    const auto lines = game.lines(mark, "sfx scene");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "sfx click.mp3") << "the sound comes before the screen is built";
    EXPECT_EQ(lines.back(), "scene " + screen);
  }
}

TEST(Routes, AScreenTheTableLacksLeavesTheRunningScreenWithOneErrorLine) {
  Game game;
  const std::string before = game.screen();
  const std::size_t mark = game.mark();
  go_to("Snowball_fight", "click.mp3");
  game.frames(1);
  EXPECT_EQ(game.screen(), before);
  EXPECT_EQ(game.lines(mark),
            (std::vector<std::string>{"error routes: no screen named Snowball_fight"}));
}

}  // namespace
