// The spa's tray and screen buttons: page turns with their cues and ads, the ends of the tray,
// More, Video, the level button and the Back key.
#include <gtest/gtest.h>

#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace {

using spa_play::Spa;

// True when the node's drawn box overlaps the 768 x 1024 window.
bool on_screen(const eng::Node* node) {
  const eng::Rect box = node->world_box();
  return spa::meets(box, eng::Rect{0, 0, 768, 1024}) && !(box.max_x() <= 0 || box.min_x() >= 768);
}

TEST(SpaTray, AtStartOnlyTheFirstPageOfToolsIsOnScreen) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  for (int s = 1; s <= 20; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(on_screen(spa::kit(s).button.of(spa)), s <= 3);
    EXPECT_FALSE(on_screen(spa.*spa::kit(s).tool));
  }
  EXPECT_EQ(spa.tool_tray->position(), (eng::Vec2{0, 10}));
}

TEST(SpaTray, TurningAheadShowsLaterToolsThatDoNotReactUntilTheirStage) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  for (int page = 1; page <= 3; ++page) {
    const std::size_t mark = game.mark();
    game.tap("next_button");
    EXPECT_EQ(game.lines(mark, "sfx input"),
              (std::vector<std::string>{"sfx click.mp3", "input off"}));
    game.wait(1.0);
    EXPECT_TRUE(game.engine().events().enabled());
    EXPECT_EQ(spa.panel_page, page);
    EXPECT_EQ(spa.tool_tray->position().x, -768.0f * page) << "it rests on the page";
  }
  for (int s = 10; s <= 12; ++s) EXPECT_TRUE(on_screen(spa::kit(s).button.of(spa)));

  const std::size_t mark = game.mark();
  game.tap("toner_button");
  EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 0);
  EXPECT_EQ(spa.toner_button->position(), spa.home_of(10));
  EXPECT_NE(spa.active_tool, 10) << "nothing was picked up";
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 0);

  for (int page = 2; page >= 0; --page) game.previous_page();
  EXPECT_EQ(spa.tool_tray->position().x, 0);
  EXPECT_EQ(spa.back_button->position(), (eng::Vec2{-30, 360.33f}));
  game.pick(1);
  EXPECT_EQ(spa.active_tool, 1) << "the soap still works";
}

TEST(SpaTray, ThePageNeverLeavesZeroToSix) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  // Back on page 0 the back arrow is only tucked partly off the left edge; touching what is
  // left of it does nothing.
  game.next_page();
  game.previous_page();
  ASSERT_EQ(spa.back_button->position(), (eng::Vec2{-30, 360.33f}));
  const eng::Rect tucked = spa.back_button->world_box();
  ASSERT_GT(tucked.max_x(), 4.0f) << "a part of the arrow shows";
  for (eng::Vec2 at : {eng::Vec2{tucked.max_x() - 4, tucked.center().y}, tucked.center()}) {
    const std::size_t mark = game.mark();
    game.tap(at);
    EXPECT_EQ(spa.panel_page, 0);
    EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 0);
    EXPECT_TRUE(game.engine().events().enabled()) << "no lock either";
    game.wait(1.1);
    EXPECT_EQ(spa.tool_tray->position().x, 0);
  }

  for (int page = 1; page <= 6; ++page) game.next_page();
  EXPECT_EQ(spa.panel_page, 6);
  EXPECT_FALSE(on_screen(spa.next_button)) << "the next arrow leaves on the last page";
  game.tap(game.world(spa.design(735.42f, 380.33f)));
  game.wait(1.1);
  EXPECT_EQ(spa.panel_page, 6);
  EXPECT_EQ(spa.tool_tray->position().x, -6 * 768.0f);

  game.previous_page();
  EXPECT_EQ(spa.panel_page, 5);
  EXPECT_EQ(spa.next_button->position(), (eng::Vec2{735.42f, 380.33f}));
  EXPECT_EQ(spa.back_button->position(), (eng::Vec2{30, 380.33f}));
}

// The page's first tool pulses, and pages 2, 4, 6 ask for an ad, only when the page is reached
// with the previous page's last task done but not yet settled.
TEST(SpaTray, TheCueAndAdComeOnlyWhileThePreviousPagesLastStageIsUnsettled) {
  struct Case {
    bool settle_first;
    int ads;
    bool cue;
  };
  for (const Case c : {Case{false, 1, true}, Case{true, 0, false}}) {
    SCOPED_TRACE(c.settle_first ? "settled first" : "turned first");
    Spa game;
    game.play_to(6);
    spa_screen_playarea& spa = game.s();
    game.play_stage();  // the tweezers' job done, the lift lost to the lock
    ASSERT_EQ(spa.stage, 6);
    if (c.settle_first) game.settle();
    game.wait(1.1);
    const std::size_t mark = game.mark();
    game.tap("next_button");
    EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), c.ads);
    EXPECT_EQ(spa.steamer_button->running_actions() > 0, c.cue);
    EXPECT_EQ(spa.next_button->running_actions(), 0);
    game.wait(1.1);
    if (!c.settle_first) game.settle();
    EXPECT_EQ(spa.stage, 7);
  }
}

TEST(SpaTray, PressingTheNextArrowStopsItsPulseWhateverTheStage) {
  Spa game;
  game.play_to(3);
  game.play_stage();  // the towel's finish sets the arrow pulsing
  spa_screen_playarea& spa = game.s();
  ASSERT_GT(spa.next_button->running_actions(), 0);
  game.settle();
  ASSERT_EQ(spa.stage, 4);
  game.wait(1.1);
  game.tap("next_button");
  EXPECT_EQ(spa.next_button->running_actions(), 0);
  EXPECT_EQ(spa.eye_cleaner_button->running_actions(), 0) << "stage 4 reached it: no cue";
}

// ---- screen buttons --------------------------------------------------------------------------

TEST(SpaButtons, MoreAndVideoReachTheHostAndVideoLocksForEightTenths) {
  Spa game;
  std::size_t mark = game.mark();
  game.tap("more_button");
  EXPECT_EQ(game.lines(mark, "sfx bridge"),
            (std::vector<std::string>{"sfx Button_touch.mp3", "bridge moreGames"}));

  mark = game.mark();
  game.tap("video_button");
  EXPECT_EQ(game.lines(mark, "sfx bridge input"),
            (std::vector<std::string>{"sfx done.mp3", "bridge displayVideoAds", "input off"}));
  EXPECT_EQ(game.count(mark, "log", "Video_ad"), 1);
  game.wait(0.7);
  EXPECT_FALSE(game.engine().events().enabled());
  game.wait(0.15);
  EXPECT_TRUE(game.engine().events().enabled());
}

TEST(SpaButtons, TheLevelButtonIsHitWhereItIsDrawn) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  const eng::Rect drawn = spa.level_button->world_box();
  // Just below and just above the drawn button: nothing (no shift by the tall layout's height).
  for (float y : {drawn.min_y() - 3, drawn.max_y() + 3}) {
    game.tap(eng::Vec2{drawn.center().x, y});
    game.frames(1);
    EXPECT_EQ(game.screen(), "spa_screen_playarea") << y;
  }
  const std::size_t mark = game.mark();
  game.tap("level_button");
  game.frames(1);
  EXPECT_EQ(game.count(mark, "sfx", "done.mp3"), 1);
  EXPECT_EQ(game.screen(), "level_screen");
}

TEST(SpaButtons, TheBackKeyLeadsToTheModeSelectButNotDuringALock) {
  Spa game;
  game.tap("next_button");  // locks for 1 s
  game.back();
  game.frames(1);
  EXPECT_EQ(game.screen(), "spa_screen_playarea");
  game.wait(1.0);
  const std::size_t mark = game.mark();
  game.driver().key(eng::keys::other);
  game.back();
  game.frames(1);
  EXPECT_EQ(game.count(mark, "log", "You pressed back button"), 1) << "the other key is ignored";
  EXPECT_EQ(game.screen(), "level_screen");
}

TEST(SpaButtons, BackPressedWhileAToolStillWorksSilencesItsLoopingSound) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  game.pick(1);
  game.move(game.finger_on(spa.bubbles[1]));
  ASSERT_EQ(game.count(0, "sfx-loop", "Cream_playing.mp3"), 1);
  const std::size_t mark = game.mark();
  game.back();  // the finger is still down: its lift will reach no screen
  game.frames(1);
  EXPECT_EQ(game.screen(), "level_screen");
  EXPECT_EQ(game.count(mark, "sfx-stop-all", ""), 1) << "the scrubbing does not play on";

  // With no tool at work the Back key leaves the sounds alone.
  game.reopen();
  const std::size_t idle = game.mark();
  game.back();
  game.frames(1);
  EXPECT_EQ(game.screen(), "level_screen");
  EXPECT_EQ(game.count(idle, "sfx-stop-all", ""), 0);
}

}  // namespace
