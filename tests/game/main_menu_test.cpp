// The main menu, played as a child would: its buttons, the title and the girl, the Back key.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/layer.h"
#include "menus/HelloWorld.h"
#include "tests/support/game_fixture.h"

namespace {

using play::Game;

// Everything on the main menu that answers a tap.
const std::vector<std::string> kTappable = {"play_button",  "more_button",  "rate_button",
                                            "share_button", "video_button", "help_button",
                                            "title",        "character"};

struct HostButton {
  const char* name;
  std::vector<std::string> lines;  // sfx, bridge, log and input lines of the finger going down
};

TEST(MainMenu, HostButtonsPlayTheirSoundAndCallTheHost) {
  const HostButton buttons[] = {
      {"more_button", {"sfx Button_touch.mp3", "bridge moreGames"}},
      {"rate_button", {"sfx Button_touch.mp3", "bridge rateUs"}},
      {"share_button", {"sfx Button_touch.mp3", "bridge shareApp"}},
      {"video_button",
       {"sfx done.mp3", "bridge displayVideoAds", "log showVideo", "input off", "log Video_ad"}},
  };
  for (const HostButton& b : buttons) {
    SCOPED_TRACE(b.name);
    Game game;
    const std::size_t mark = game.mark();
    game.driver().down(game.only_in(b.name, kTappable));
    EXPECT_EQ(game.lines(mark, "sfx bridge log input"), b.lines);
    EXPECT_EQ(game.screen(), "HelloWorld");
  }
}

TEST(MainMenu, VideoLockHolds48FramesAndDropsATouchInTheFrameItLifts) {
  Game game;
  const std::size_t mark = game.mark();
  const eng::Vec2 more = game.only_in("more_button", kTappable);
  game.tap(game.only_in("video_button", kTappable));
  const long locked = game.frame() - 1;
  game.frames(locked + 47 - game.frame());
  // Input comes before timers within a frame: a touch in the lifting frame is still dropped.
  game.driver().down(more);
  EXPECT_EQ(game.frame(), locked + 48);
  EXPECT_EQ(game.first_frame(mark, "input", "on"), locked + 48);
  EXPECT_EQ(game.count(mark, "bridge", "moreGames"), 0);
  game.driver().up(more);
  game.driver().down(more);
  EXPECT_EQ(game.first_frame(mark, "bridge", "moreGames"), locked + 50);
}

TEST(MainMenu, PlayAndHelpOpenTheirScreenAtTheEndOfTheFrame) {
  const struct {
    const char* button;
    const char* sound;
    const char* screen;
  } cases[] = {{"play_button", "play_btn.mp3", "level_screen"},
               {"help_button", "done.mp3", "Description_screen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Game game;
    const std::size_t mark = game.mark();
    game.driver().down(game.only_in(c.button, kTappable));
    EXPECT_EQ(game.first_frame(mark, "sfx", c.sound), game.frame());
    EXPECT_EQ(game.first_frame(mark, "scene", c.screen), game.frame());
    EXPECT_EQ(game.count(mark, "input", "off"), 0) << "no lock";
    EXPECT_EQ(game.screen(), c.screen);
  }
}

TEST(MainMenu, TitleSpinsOnceMoreAndLocksEverythingFor1_2Seconds) {
  Game game;
  HelloWorld* menu = game.screen_as<HelloWorld>();
  const std::size_t mark = game.mark();
  game.driver().down(game.only_in("title", kTappable));
  const long tapped = game.frame();
  EXPECT_EQ(game.lines(mark, "sfx input"), (std::vector<std::string>{"input off"}));
  EXPECT_EQ(menu->title->running_actions(), 2) << "the extra turn runs alongside the swing";
  game.driver().up(game.centre("title"));

  // Neither the girl nor the Back key answer while the lock holds.
  game.tap(game.only_in("character", kTappable));
  game.back();
  EXPECT_EQ(game.count(mark, "sfx", "welcome.mp3"), 0);
  EXPECT_EQ(game.count(mark, "log", "You pressed back button"), 0);

  game.frames(tapped + 72 - game.frame());
  EXPECT_EQ(game.first_frame(mark, "input", "on"), tapped + 72);
  EXPECT_EQ(menu->title->running_actions(), 1) << "the extra turn ended";
  game.back();
  EXPECT_EQ(game.count(mark, "bridge", "extiDialog"), 1);
}

TEST(MainMenu, GirlAnswersOncePerLock) {
  Game game;
  HelloWorld* menu = game.screen_as<HelloWorld>();
  const eng::Vec2 girl = game.only_in("character", kTappable);
  const std::size_t mark = game.mark();
  game.tap(girl);
  const long first = game.frame() - 1;
  EXPECT_EQ(game.lines(mark, "sfx input"),
            (std::vector<std::string>{"sfx welcome.mp3", "input off"}));
  game.wait(0.5);
  game.tap(girl);  // within the lock: nothing
  EXPECT_EQ(game.count(mark, "sfx", "welcome.mp3"), 1);
  game.frames(first + 72 - game.frame());
  EXPECT_EQ(menu->character->scale_x(), 1.0f) << "grow and shrink back in 0.9 s, exactly";
  game.tap(girl);
  EXPECT_EQ(game.count(mark, "sfx", "welcome.mp3"), 2);
}

TEST(MainMenu, BackAsksForTheExitDialogAndStays) {
  Game game;
  const std::size_t mark = game.mark();
  game.driver().key(eng::keys::other);
  EXPECT_TRUE(game.lines(mark).empty()) << "other keys are ignored";
  game.back();
  EXPECT_EQ(game.lines(mark, "log bridge"),
            (std::vector<std::string>{"log You pressed back button", "bridge extiDialog"}));
  game.wait(1);
  EXPECT_EQ(game.screen(), "HelloWorld");
  EXPECT_EQ(game.count(mark, "scene", "HelloWorld"), 0) << "not rebuilt";
}

TEST(MainMenu, OverlappingButtonsBothAnswerOneTap) {
  Game game;
  HelloWorld* menu = game.screen_as<HelloWorld>();
  menu->rate_button->set_position(menu->more_button->position());
  game.frames(1);
  const std::size_t mark = game.mark();
  game.driver().down(menu->more_button->world_box().center());
  EXPECT_EQ(game.count(mark, "bridge", "moreGames"), 1);
  EXPECT_EQ(game.count(mark, "bridge", "rateUs"), 1);
  EXPECT_EQ(game.count(mark, "sfx", "Button_touch.mp3"), 2);
}

TEST(MainMenu, AMissWritesOnlyTheLiftLine) {
  Game game;
  const eng::Vec2 p = game.outside(kTappable);
  const std::size_t mark = game.mark();
  game.tap(p);
  EXPECT_EQ(game.lines(mark),
            (std::vector<std::string>{eng::format("log x= %f  y = %f", p.x, p.y)}));
}

TEST(MainMenu, ButtonsPulseTheTitleSwingsAndPlaySpins) {
  Game game;
  HelloWorld* menu = game.screen_as<HelloWorld>();
  EXPECT_EQ(menu->title->position(), (eng::Vec2{475.848755f, 888.381714f}));
  EXPECT_EQ(menu->snow->position(), (eng::Vec2{384, 1100}));
  game.wait(0.7);
  EXPECT_EQ(menu->more_button->scale_x(), 0.9f);
  EXPECT_EQ(menu->help_button->scale_y(), 0.9f);
  game.wait(0.1);
  EXPECT_NEAR(menu->title->rotation(), 5.0f, 1e-3);
  game.wait(0.8);
  EXPECT_NEAR(menu->title->rotation(), -5.0f, 1e-3);
  game.wait(2.4);  // 4 s after launch
  EXPECT_NEAR(std::remainder(menu->play_button->rotation(), 360.0f), 0.0f, 1e-3)
      << "one turn in 4 s";
}

}  // namespace
