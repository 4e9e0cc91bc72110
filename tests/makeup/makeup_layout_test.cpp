// The makeup screen as it opens, its host and navigation buttons, and the Back key.
#include <algorithm>

#include "app/launch_flags.h"
#include "engine/runtime/engine.h"
#include "menus/level_screen.h"
#include "tests/makeup/makeup_play.h"

namespace makeup_test {
namespace {

// Pins the opening state that the other tests start from. Positions are design points, so an x
// above 768 is outside the view on the right and a negative x is outside on the left.
TEST_F(MakeupScreen, OpensOnEyeColourWithTheDefaultFaceAndEverythingElseParked) {
  EXPECT_EQ(screen->eye_ball_active, 1);
  for (int flag : {screen->eye_lash_active, screen->eye_shadow_active, screen->lips_active,
                   screen->blush_active, screen->eyebrow_active})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(screen->item_page, 1);

  EXPECT_EQ(texture("eyebrows"), "Eye_Brow_Use_1.png");
  EXPECT_EQ(texture("eye_balls"), "Eye_Ball_Use_6.png");
  EXPECT_EQ(texture("eye_lashes"), "Eye_Lash_Use_5.png");
  EXPECT_EQ(texture("lips"), "Lips_Use_2.png");
  EXPECT_EQ(node("eye_shadow")->opacity(), 0) << "no eye shadow until the first is applied";
  EXPECT_EQ(node("blush")->opacity(), 0) << "no blush until the first is applied";
  EXPECT_AT("face", 412.952057f, 589.872131f);
  EXPECT_AT("lips", 392.984833f, 502.016418f);

  // The panel shows eye colours 1 to 5; 6 to 10 wait off-screen together.
  for (int i = 0; i < 5; ++i) {
    EXPECT_AT(item("eye_ball_items", i + 1), kColumnX, kSlotY[i]);
    // At opening these five share one height; once a category has been chosen they park at
    // separate heights instead.
    EXPECT_AT(item("eye_ball_items", i + 6), 900, 659.829468f);
  }
  EXPECT_AT("eye_lash_items[9]", 900, 567.976379f);
  EXPECT_AT("eye_shadow_items[10]", 900, 476.12326f);
  EXPECT_AT("lips_items[10]", 900, 300.413666f);
  EXPECT_AT("blush_items[5]", 900, 626.762329f);
  EXPECT_AT("eyebrow_items[8]", 900, 339.316162f);
  EXPECT_EQ(texture("eye_shadow_items[7]"), "Panel_Eye_Shadow_Button_7.png");

  EXPECT_AT("lipstick_applier", -500, 417);
  EXPECT_AT("eye_lash_applier", -500, 660);
  EXPECT_AT("blush_brush", -500, 417);
  EXPECT_EQ(node("eye_lash_applier")->z_order(), 2);
  EXPECT_EQ(node("lipstick_applier")->z_order(), 0);
  EXPECT_EQ(node("blush_brush")->anchor(), (eng::Vec2{0, 0.5f}));

  // The category bar shows its first half; page-down is shown, page-up hidden.
  EXPECT_AT("next_button", 720, 312);
  // 150 holds only for a freshly opened screen; the button returns at 180 after the bar has been
  // switched away and back.
  EXPECT_AT("eye_ball_button", 150, 230);
  EXPECT_AT("eye_shadow_button", 610, 230);
  EXPECT_GT(at("lipstick_button").x, 768);
  EXPECT_GT(at("back_button").x, 768);
  // 715 is also an opening value: the button stands at 723 after it first moves.
  EXPECT_AT("page_down_menu", 715, 410);
  EXPECT_GT(at("page_up_menu").x, 768);
  EXPECT_EQ(node("page_down_menu")->z_order(), 1);
}

TEST_F(MakeupScreen, TallPhonesSqueezeTheScreenButStretchTheBackdrop) {
  ASSERT_TRUE(isiphone5) << "the launch sets the tall-phone flag";
  // The qualified call is needed because the screen has its own scale_y, the window's factor,
  // which hides the node's method of that name.
  EXPECT_FLOAT_EQ(screen->eng::Node::scale_y(), 0.8f);
  EXPECT_FLOAT_EQ(node("background")->scale_y(), 1.3f * screen->scale_y);

  // The flag takes effect as the screen is built, so the screen must be reopened before the new
  // scales can be read.
  isiphone5 = false;
  open_makeup();
  EXPECT_FLOAT_EQ(screen->eng::Node::scale_y(), 1.0f);
  EXPECT_FLOAT_EQ(node("background")->scale_y(), screen->scale_y);
}

TEST_F(MakeupScreen, VideoAndMoreButtonsPulseBetweenAbsoluteScales) {
  // Both start at the wrong end of the range, so the first sample replaces them and the results
  // come only from measured scales.
  float low = 1, high = 0;
  // 130 frames are a little over two seconds, long enough for the pulse to reach both of its
  // turns.
  for (int f = 0; f < 130; ++f) {
    game.frames(1);
    const float s = node("video_button")->scale_x();
    // Exact equality on every frame means that the two buttons pulse in step, not just between the
    // same limits.
    EXPECT_EQ(s, node("more_button")->scale_x());
    low = std::min(low, s);
    high = std::max(high, s);
  }
  // Absolute scales, reached at the turns (up to the float error of summed frame times).
  EXPECT_NEAR(low, 0.75f, 1e-5);
  EXPECT_NEAR(high, 0.85f, 1e-5);
}

TEST_F(MakeupScreen, MoreAndVideoReachTheHostAndVideoLocksInputForPointEightSeconds) {
  auto mark = game.mark();
  game.tap("more_button");
  EXPECT_EQ(game.lines(mark, "sfx bridge"),
            (std::vector<std::string>{"sfx Button_touch.mp3", "bridge moreGames"}));

  game.wait(0.5);
  mark = game.mark();
  game.tap("video_button");
  // Fixes the order across all four kinds of entry: the host is called before input goes off.
  EXPECT_EQ(game.lines(mark, "sfx bridge input log"),
            (std::vector<std::string>{"sfx done.mp3", "bridge displayVideoAds", "log showVideo",
                                      "input off", "log Video_ad"}));
  const long off = *game.first_frame(mark, "input", "off");
  // Falls inside the lock, so the face must keep eye colour 6, the one it opened with.
  game.tap("eye_ball_items[2]");
  EXPECT_EQ(texture("eye_balls"), "Eye_Ball_Use_6.png") << "no tap while locked";
  game.wait(1);
  // 48 frames at 60 a second are the 0.8 s lock.
  EXPECT_EQ(*game.first_frame(mark, "input", "on") - off, 48);
}

TEST_F(MakeupScreen, LevelButtonAndBackKeyReturnToTheModeSelect) {
  auto mark = game.mark();
  game.tap("level_button");
  EXPECT_EQ(game.lines(mark, "sfx scene"),
            (std::vector<std::string>{"sfx done.mp3", "scene level_screen"}));

  open_makeup();
  // A new mark leaves out the scene change made by the level button, so the count of 1 below
  // belongs to the Back key alone.
  mark = game.mark();
  game.driver().key(eng::keys::other);
  EXPECT_EQ(game.screen(), "makeover_screen_playarea") << "other keys are ignored";
  game.back();
  const auto lines = game.lines(mark, "log scene");
  // Guards the read of lines[0] below when the key has logged nothing.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "log You pressed back button");
  EXPECT_EQ(game.count(mark, "scene", "level_screen"), 1);
}

// An eye colour pick locks input for 1.0 s. A Back press in that time is dropped, not remembered,
// so the key has to be pressed again after the lock.
TEST_F(MakeupScreen, BackKeyWaitsForTheCheerToLiftItsLock) {
  game.tap("eye_ball_items[1]");
  game.back();
  EXPECT_EQ(game.screen(), "makeover_screen_playarea");
  game.wait(1);
  game.back();
  EXPECT_EQ(game.screen(), "level_screen");
}

TEST_F(MakeupScreen, ModeSelectOpensTheMakeupScreen) {
  game.engine().loop().switch_to(level_screen::make_scene());
  game.frames(1);
  game.wait(1);
  game.tap("makeup_button");
  game.wait(2.5);
  EXPECT_EQ(game.screen(), "makeover_screen_playarea");
  // Asks the game for the current screen, because the fixture's `screen` still points at the one
  // opened in SetUp.
  ASSERT_NE(game.screen_as<makeover_screen_playarea>(), nullptr);
  EXPECT_TRUE(input_on());
}

// The bar's two halves trade places while the active category and its items stay put: only
// choosing a category changes the panel.
TEST_F(MakeupScreen, CategoryBarHalvesSwapWithoutChangingTheItemPanel) {
  auto mark = game.mark();
  game.tap("next_button");
  EXPECT_EQ(game.lines(mark, "sfx"), (std::vector<std::string>{"sfx Button_touch.mp3"}));
  EXPECT_AT("back_button", 50, 312);
  EXPECT_AT("lipstick_button", 160, 270);
  EXPECT_AT("blush_button", 380, 250);
  EXPECT_AT("eyebrow_button", 610, 200);
  for (const char* hidden :
       {"next_button", "eye_ball_button", "eye_lash_button", "eye_shadow_button"})
    EXPECT_GT(at(hidden).x, 768) << hidden;
  EXPECT_EQ(screen->eye_ball_active, 1);
  EXPECT_AT("eye_ball_items[1]", kColumnX, 840);

  game.tap("back_button");
  EXPECT_AT("next_button", 720, 312);
  // The opening position was 150, so this half is laid out afresh and not restored to where it
  // began.
  EXPECT_AT("eye_ball_button", 180, 230) << "the first half comes back with eye colour at 180";
  EXPECT_AT("eye_lash_button", 380, 260);
  for (const char* hidden : {"back_button", "lipstick_button", "blush_button", "eyebrow_button"})
    EXPECT_GT(at(hidden).x, 768) << hidden;
}

TEST_F(MakeupScreen, MovingTheFingerChangesNothingAndLiftingItOnlyLogs) {
  const auto mark = game.mark();
  game.driver().drag({150, 450}, {420, 600});
  // With no filter, lines returns every kind of entry, so a sound, host call or scene change would
  // fail the comparison too. The one line expected carries the drag's end point.
  EXPECT_EQ(game.lines(mark), (std::vector<std::string>{"log x= 420.000000  y = 600.000000"}));
}

}  // namespace
}  // namespace makeup_test
