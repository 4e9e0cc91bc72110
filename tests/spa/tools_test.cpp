// The spa tools in a child's hands: picking up, dragging, lifting, and the timed callbacks that
// end some stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace {

using spa_play::Spa;

// A place on the screen (its own points) far from the face and every button.
const eng::Vec2 kAwayFromTheFace{620, 320};

// Points compared after a trip through the squeezed layout's transform and back.
::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
  if (std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// ---- put-down and settling ----------------------------------------------------------------------

TEST(SpaSettle, ALiftThatFindsTheTaskDoneAdvancesAndRunsTheNextBlockAtOnce) {
  Spa game;
  game.play_to(3);
  spa_screen_playarea& spa = game.s();
  game.pick(3);
  for (int i = 1; i <= 10; ++i) game.move(game.finger_on(spa.drops[i]));
  game.wait(0.6);  // the drops shrink to nothing after the last move: no move sees it
  ASSERT_TRUE(spa::all_scaled(spa.drops, 0.0f));
  ASSERT_EQ(spa.active_tool, 3);

  const std::size_t mark = game.mark();
  game.lift();
  EXPECT_EQ(spa.stage, 4);
  EXPECT_EQ(spa.active_tool, spa_screen_playarea::kNoTool);
  // Stage 3's block (stop, the towel back, stop, its sound), then stage 4's block stops all
  // effects again, cutting the sound just started. No cheer and no lock: that is the drag's.
  std::vector<std::string> lines = game.lines(mark, "sfx sfx-stop-all input log");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.end() - 1),
      (std::vector<std::string>{"sfx-stop-all", "sfx-stop-all", "sfx nice1.mp3", "sfx-stop-all"}));
  EXPECT_TRUE(starts_with(lines.back(), "log x= ")) << lines.back();
  EXPECT_EQ(spa.towel1_tool->position(), spa.parking(665.54f));
  EXPECT_EQ(spa.towel1_button->position(), spa.home_of(3));
}

TEST(SpaSettle, ALiftLostToTheTouchLockSettlesAtTheNextTouchWhateverItIs) {
  Spa game;
  game.play_to(3);
  spa_screen_playarea& spa = game.s();
  game.pick(3);
  for (int i = 1; i <= 10; ++i) game.move(game.finger_on(spa.drops[i]));
  game.wait(0.6);
  std::size_t mark = game.mark();
  game.move(game.finger_on(spa.face));  // this move finds the drops gone: the job is done
  EXPECT_EQ(game.count(mark, "sfx", "nice1.mp3"), 1);
  EXPECT_EQ(game.count(mark, "input", "off"), 1);
  EXPECT_EQ(spa.towel1_button->running_actions(), 0);
  EXPECT_GT(spa.next_button->running_actions(), 0) << "the arrow pulses";

  mark = game.mark();
  game.lift();
  EXPECT_EQ(game.lines(mark, "log"), std::vector<std::string>{}) << "the lift never arrives";
  EXPECT_EQ(spa.stage, 3);

  game.wait(1.0);
  EXPECT_TRUE(game.engine().events().enabled());
  mark = game.mark();
  game.tap(game.centre("back_button"));  // an arrow that does nothing on page 0
  EXPECT_EQ(spa.stage, 4);
  EXPECT_EQ(game.count(mark, "sfx", "nice1.mp3"), 1);
  EXPECT_EQ(spa.panel_page, 0);
}

// ---- the cleansing tools ------------------------------------------------------------------------

TEST(SpaTools, TheSoapFadesTheDirtByFiveAMoveAndEndsItsOwnStage) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  game.pick(1);
  EXPECT_EQ(game.s().soap_button->position(), (eng::Vec2{2000, 2000}));
  for (int i = 0; i < 10; ++i)
    game.move(game.finger_on(spa.dirt_mask) + eng::Vec2{i % 2 * 2.0f, 0});
  EXPECT_EQ(spa.dirt_mask->opacity(), 255 - 50);

  for (int i = 1; i <= 11; ++i) game.move(game.finger_on(spa.bubbles[i]));
  EXPECT_TRUE(spa.closed_eyes->visible());
  game.wait(0.6);
  const std::size_t mark = game.mark();
  game.move(game.world(kAwayFromTheFace));  // touches nothing, but the bubbles are full
  EXPECT_EQ(spa.stage, 2) << "the soap moves the stage on during the drag";
  EXPECT_FALSE(spa.closed_eyes->visible());
  EXPECT_EQ(game.lines(mark, "sfx sfx-stop-all input"),
            (std::vector<std::string>{"sfx-stop-all", "sfx ohwow.mp3", "sfx Particle_sound.mp3",
                                      "input off"}));
  EXPECT_GT(spa.shower1_button->running_actions(), 0);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(spa.bubbles[i]->running_actions(), 1) << "breathing";
}

TEST(SpaTools, TheTweezersRepeatTheirPluckOnAPluckedHairsPlace) {
  Spa game;
  game.play_to(6);
  spa_screen_playarea& spa = game.s();
  game.pick(6);
  eng::Sprite* hair = spa.hairs[10];
  std::size_t mark = game.mark();
  game.move(game.finger_on(hair, spa_play::kPluckerTip));
  EXPECT_EQ(hair->scale_x(), 0);
  EXPECT_GE(game.count(mark, "sfx", "ohono.mp3"), 1);
  eng::ParticleSystem* first = spa.pluck_particles;
  ASSERT_NE(first, nullptr);

  game.move(game.world(kAwayFromTheFace));
  mark = game.mark();
  game.move(game.finger_on(hair, spa_play::kPluckerTip));
  EXPECT_GE(game.count(mark, "sfx", "ohono.mp3"), 1) << "the pluck sounds again";
  EXPECT_NE(spa.pluck_particles, first) << "and bursts again";
  EXPECT_EQ(hair->scale_x(), 0) << "the hair stays gone";
  EXPECT_EQ(first->parent(), &spa) << "earlier bursts stay on the screen";
  // Each pluck restarts the snapping animation instead of piling up another one.
  EXPECT_EQ(spa.plucker_tool->running_actions(), 1);
  EXPECT_EQ(spa.stage, 6);
}

// ---- the steamer --------------------------------------------------------------------------------

TEST(SpaSteamer, ItsTestRunsTwoSecondsAfterTheMoveThatArmedItAndMovingOnDoesNotPostponeIt) {
  Spa game;
  game.play_to(7);
  spa_screen_playarea& spa = game.s();
  game.pick(7);
  game.move(game.world(kAwayFromTheFace));
  ASSERT_FALSE(spa::meets(spa.steamer_tool, spa.steam_target));
  const long armed = game.frame();
  // Onto the target, and on moving there for longer than the 2 s.
  long done = 0;
  for (int i = 0; i < 150 && spa.stage == 7; ++i) {
    game.move(game.finger_on(spa.steam_target) + eng::Vec2{i % 2 ? 2.0f : -2.0f, 0});
    if (spa.stage == 8) done = game.frame();
  }
  EXPECT_EQ(spa.stage, 8);
  EXPECT_EQ(done - armed, 120) << "2 s after the first move";
  EXPECT_EQ(spa.steamer_tool->position(), spa.parking(190.95f));
  EXPECT_EQ(spa.steam_particles->position(), spa.parking(170.95f));
  EXPECT_GT(spa.cucumber_button->running_actions(), 0);
}

TEST(SpaSteamer, OffTheTargetWhenTestedItWaitsForTheNextMoveToArmAgain) {
  Spa game;
  game.play_to(7);
  spa_screen_playarea& spa = game.s();
  game.pick(7);
  game.move(game.finger_on(spa.steam_target));  // armed on the target...
  game.move(game.world(kAwayFromTheFace));      // ...but away when the test comes
  game.wait(2.1);
  EXPECT_EQ(spa.stage, 7);
  const long armed = game.frame() + 1;
  game.move(game.finger_on(spa.steam_target));
  game.wait(1.9);
  EXPECT_EQ(spa.stage, 7);
  game.frames(armed + 120 - game.frame());
  EXPECT_EQ(spa.stage, 8);
}

TEST(SpaSteamer, ASteamerStillInHandAfterALiftComesBackToTheFingerAtTheNextDrag) {
  Spa game;
  game.play_to(7);
  spa_screen_playarea& spa = game.s();
  game.pick(7);
  game.move(game.world(kAwayFromTheFace));
  game.lift();
  EXPECT_EQ(spa.active_tool, 7);
  EXPECT_EQ(spa.steamer_button->position(), spa.home_of(7)) << "and its button is home";
  game.wait(2.1);  // the test armed by that move finds it parked
  EXPECT_EQ(spa.stage, 7);

  game.down(spa_play::kNowhere);
  game.move(game.finger_on(spa.steam_target));
  EXPECT_TRUE(
      near(spa.steamer_tool->bounding_box().center(), spa.steam_target->bounding_box().center()));
  game.wait(2.1);
  EXPECT_EQ(spa.stage, 8);
}

// ---- the cucumber slices ------------------------------------------------------------------------

TEST(SpaCucumber, TheLeftSliceDroppedAwayFromTheEyeStaysInHand) {
  Spa game;
  game.play_to(8);
  spa_screen_playarea& spa = game.s();
  game.pick(8);
  EXPECT_EQ(spa.cucumber_button->running_actions(), 0) << "its pulse ends";
  const eng::Vec2 home = spa.cucumber_button->position();
  game.move(game.world(kAwayFromTheFace));
  game.lift();
  EXPECT_EQ(spa.active_tool, 8);
  EXPECT_TRUE(near(spa.cucumber_left_tool->position(), kAwayFromTheFace)) << "where it fell";
  EXPECT_EQ(spa.cucumber_button->position(), home) << "the button serves both slices";

  // The next drag, wherever it starts, brings it back under the finger and onto the eye.
  game.down(spa_play::kNowhere);
  const std::size_t mark = game.mark();
  game.move(game.finger_on(spa.cucumber_left_on_eye));
  EXPECT_TRUE(spa.cucumber_left_on_eye->visible());
  EXPECT_EQ(spa.cucumber_left_tool->position(), (eng::Vec2{2000, 2000}));
  EXPECT_EQ(game.count(mark, "input", "off"), 1);
  EXPECT_EQ(spa.stage, 8);
  game.wait(1.0);
  EXPECT_EQ(spa.stage, 9);
  EXPECT_GT(spa.cucumber_button->running_actions(), 0) << "now for the right slice";
}

TEST(SpaCucumber, TheRightSliceDroppedAnywhereLeavesTheHand) {
  Spa game;
  game.play_to(9);
  spa_screen_playarea& spa = game.s();
  game.pick(9);
  game.move(game.world(kAwayFromTheFace));
  game.lift();
  EXPECT_EQ(spa.active_tool, spa_screen_playarea::kNoTool);
  EXPECT_EQ(spa.cucumber_right_tool->position(), (eng::Vec2{2000, 2000}));
  game.down(spa_play::kNowhere);
  game.move(game.finger_on(spa.cucumber_right_on_eye));
  EXPECT_FALSE(spa.cucumber_right_on_eye->visible()) << "a new slice must come from the tray";

  game.lift();
  game.pick(9);
  const std::size_t mark = game.mark();
  game.move(game.finger_on(spa.cucumber_right_on_eye));
  game.lift();
  game.wait(2.0);
  EXPECT_EQ(spa.stage, 10);
  EXPECT_EQ(game.count(mark, "sfx", "cool.mp3"), 1);
  EXPECT_EQ(game.count(mark, "sfx", "Particle_sound.mp3"), 1);
  for (eng::Sprite* slice : {spa.cucumber_left_tool, spa.cucumber_right_tool,
                             spa.cucumber_left_on_eye, spa.cucumber_right_on_eye})
    EXPECT_FALSE(slice->visible());
  EXPECT_GT(spa.next_button->running_actions(), 0);
}

// ---- the masks and the rinses -------------------------------------------------------------------

TEST(SpaMasks, ACreamRisesByTwoToFullAndTheShowerTakesItOffByThreeADrop) {
  Spa game;
  game.play_to(10);
  spa_screen_playarea& spa = game.s();
  std::size_t mark = game.mark();
  game.play_stage();
  EXPECT_EQ(spa.toner_mask->opacity(), 255);
  EXPECT_EQ(game.count(mark, "log", "cream intersects...."), 120);
  EXPECT_EQ(game.count(mark, "log", "opacity increase...."), 1);
  game.settle();
  ASSERT_EQ(spa.stage, 11);

  mark = game.mark();
  game.play_stage();
  EXPECT_EQ(spa.toner_mask->opacity(), 0);
  EXPECT_EQ(game.count(mark, "log", "intersects...."), 79) << "255 - 3 x 79 = 18: cleared";
  EXPECT_EQ(game.count(mark, "sfx", "cool.mp3"), 1);
  EXPECT_GT(spa.towel2_button->running_actions(), 0);
}

TEST(SpaMasks, AFullMaskStaysFullWhenItsToolIsPickedAgainBeforeTheStageSettles) {
  Spa game;
  game.play_to(10);
  spa_screen_playarea& spa = game.s();
  game.play_stage();  // full, and the lift lost to the lock
  ASSERT_EQ(spa.stage, 10);
  ASSERT_EQ(spa.toner_mask->opacity(), 255);
  game.wait(1.1);
  game.pick(10);
  game.move(game.finger_on(spa.toner_mask));
  EXPECT_EQ(spa.toner_mask->opacity(), 255) << "no wrap to 1";
  game.lift();
  game.settle();
  EXPECT_EQ(spa.stage, 11);
}

// ---- powder and final brush ---------------------------------------------------------------------

TEST(SpaFinishing, ASecondPickDoesNotPostponeThePowderOrTheFinalBrush) {
  Spa game;
  game.play_to(19);
  spa_screen_playarea& spa = game.s();
  for (int stage : {19, 20}) {
    SCOPED_TRACE(stage);
    const std::size_t mark = game.mark();
    game.pick(stage);
    const long picked = game.frame();
    game.move(game.finger_on(spa.face));
    EXPECT_TRUE(near(spa.shine_particles->position(), spa.face->bounding_box().center()));
    game.lift();
    EXPECT_EQ(spa::kit(stage).button.of(spa)->position(), spa.home_of(stage)) << "home again";
    game.wait(3.0);
    game.pick(stage);  // pressed again while the callback waits
    game.lift();
    game.frames(picked + 299 - game.frame());
    EXPECT_EQ(spa.stage, stage);
    game.frames(1);
    EXPECT_EQ(spa.stage, stage + 1) << "5 s after the first pick";
    EXPECT_EQ(game.count(mark, "sfx", "Particle_sound.mp3"), 1);
    game.wait(3.0);
    EXPECT_EQ(game.count(mark, "sfx", "Particle_sound.mp3"), 1) << "and only once";
  }
  EXPECT_GT(game.count(0, "log", "powder complete"), 0);
}

// ---- the one hit rule on the squeezed tall layout -----------------------------------------------

TEST(SpaHits, ADraggedToolAndItsTipStayUnderTheFingerOnTheSqueezedLayout) {
  Spa game;
  spa_screen_playarea& spa = game.s();
  ASSERT_EQ(static_cast<eng::Node&>(spa).scale_y(), 0.8f) << "the tall layout is on after launch";
  const eng::Vec2 button = game.centre("soap_button");
  game.pick(1);
  // The soap appears where its button was drawn.
  EXPECT_NEAR(spa.soap_tool->world_box().center().x, button.x, 0.01);
  EXPECT_NEAR(spa.soap_tool->world_box().center().y, button.y, 0.01);
  const eng::Vec2 finger{300, 400};
  game.move(finger);
  const eng::Vec2 drawn = spa.soap_tool->world_box().center();
  EXPECT_NEAR(drawn.x, finger.x, 0.01);
  EXPECT_NEAR(drawn.y, finger.y, 0.01);
}

}  // namespace
