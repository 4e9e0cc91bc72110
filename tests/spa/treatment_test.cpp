// The whole spa treatment, soap to final brush, played as a child plays it: from the main menu,
// every tool taken from the tray and dragged over the overlays where they are drawn.
#include <gtest/gtest.h>

#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace {

using spa_play::Spa;

TEST(SpaTreatment, AChildPlaysAllTwentyStagesToTheEnd) {
  Spa game(Spa::Arrive::through_menus);
  spa_screen_playarea& spa = game.s();
  const std::size_t start = game.mark();

  // What the child sees first: the dirty face with its puffy eyes, pimples and stray hairs.
  EXPECT_EQ(spa.stage, 1);
  EXPECT_EQ(spa.dirt_mask->opacity(), 255);
  EXPECT_TRUE(spa::all_scaled(spa.pimples, 1.0f));
  EXPECT_TRUE(spa::all_scaled(spa.hairs, 1.0f));
  EXPECT_TRUE(spa::all_scaled(spa.bubbles, 0.0f));
  EXPECT_FALSE(spa.closed_eyes->visible());

  std::vector<int> stages{spa.stage};
  for (int next = 2; next <= 21; ++next) {
    game.play_to(next);
    stages.push_back(game.stage());
    ASSERT_EQ(game.stage(), next) << "stuck before stage " << next;
  }

  // The face after the treatment: clean, calm and without masks.
  EXPECT_EQ(spa.dirt_mask->opacity(), 0);
  EXPECT_TRUE(spa::all_scaled(spa.bubbles, 0.0f));
  EXPECT_TRUE(spa::all_scaled(spa.drops, 0.0f));
  EXPECT_TRUE(spa::all_scaled(spa.pimples, 0.0f));
  EXPECT_TRUE(spa::all_scaled(spa.hairs, 0.0f));
  EXPECT_EQ(spa.swelling_left->scale_x(), 0);
  EXPECT_EQ(spa.swelling_right->scale_x(), 0);
  for (eng::Sprite* mask : {spa.toner_mask, spa.lotion_mask, spa.green_mask})
    EXPECT_EQ(mask->opacity(), 0);
  EXPECT_FALSE(spa.cucumber_left_on_eye->visible());
  EXPECT_FALSE(spa.cucumber_right_on_eye->visible());

  // Three full-screen ads, one for each even page reached with its stage still unsettled, and
  // a star burst for every finished step but the tweezers and the steamer and left slice.
  EXPECT_EQ(game.count(start, "bridge", "AppLovin_FullAd"), 3);
  EXPECT_EQ(game.count(start, "sfx", "Particle_sound.mp3"), 17);
  EXPECT_EQ(game.count(start, "log", "opacity increase...."), 3);
  EXPECT_EQ(game.count(start, "log", "opacity decres...."), 3);
  for (const auto& e : game.since(start, "error")) ADD_FAILURE() << e.text;

  // The tray ends on its last page, and at stage 21 no tray button reacts any more.
  EXPECT_EQ(spa.panel_page, 6);
  EXPECT_EQ(spa.tool_tray->position().x, -6 * 768.0f);
  const std::size_t end = game.mark();
  game.tap("final_brush_button");
  game.tap("powder_button");
  EXPECT_EQ(game.count(end, "sfx", "click.mp3"), 0);
  EXPECT_EQ(spa.stage, 21);

  // The level button leaves the finished treatment; coming back starts again at stage 1.
  game.tap("level_button");
  game.frames(1);
  EXPECT_EQ(game.screen(), "level_screen");
  game.reopen();
  EXPECT_EQ(game.stage(), 1);
}

}  // namespace
