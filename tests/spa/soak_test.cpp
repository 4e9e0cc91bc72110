// Random input on the spa screen: taps, drags (many of them with the current tool over the
// face), waits, keys and background/foreground, from a seeded generator. Nothing may crash, and
// after every step the treatment's invariants hold: `stage` stays within 1..21 and never goes
// back, the tray's page stays within 0..6 and the tray comes to rest exactly on its page.
// An aimed mode takes, now and then, the stage's own tool and drags it over that stage's own
// targets with its working point, among the random input, so every stage is reached. A mode that
// starts each run at another stage, reached as a child reaches it, plays every stage under
// purely random input.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace {

using spa_play::Spa;

// How a soak plays: how often a step is an aimed one, and how often a Back key (which leaves the
// screen and starts the treatment over) comes among the keys.
struct Style {
  int aimed_in_20 = 0;  // of every 20 steps, on average
  int back_one_in = 8;
};

class SpaSoak {
 public:
  SpaSoak(std::uint32_t seed, Style style)
      : game_(Spa::Arrive::directly, seed), random_(seed), style_(style) {}

  void run(int steps) {
    for (int i = 0; i < steps && !::testing::Test::HasFatalFailure(); ++i) {
      step();
      check();
    }
  }
  // One run from each stage, in a shuffled order: the child player takes the treatment up to the
  // run's stage through the tray, then `steps` random steps follow, or fewer when they lead off
  // the screen.
  void run_from_every_stage(int steps) {
    std::vector<int> deck(spa::kStageCount);
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), random_);
    for (const int start : deck) {
      game_.reopen();
      game_.play_to(start);
      if (::testing::Test::HasFailure()) return;
      last_stage_ = start;
      for (int i = 0; i < steps && on_spa() && !::testing::Test::HasFatalFailure(); ++i) {
        played_.insert(game_.stage());
        step();
        check();
      }
    }
  }
  int best_stage() const { return best_; }
  // The stages random steps were played at.
  const std::set<int>& played_stages() const { return played_; }

 private:
  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  eng::Vec2 anywhere() { return {uniform(-20, 788), uniform(-20, 1044)}; }

  // A point where some stage's tool would work on something (an overlay, the steam target or an
  // eye), reached with some stage's tip offset: any tool may be in hand.
  eng::Vec2 on_the_face() {
    const int stage = 1 + pick(spa::kStageCount);
    const std::vector<const eng::Node*> targets =
        spa_play::play_of(stage).targets(game_.s(), spa::kit(stage));
    const eng::Vec2 tip = spa_play::play_of(1 + pick(spa::kStageCount)).tip;
    return game_.finger_on(targets[pick(static_cast<int>(targets.size()))], tip) +
           eng::Vec2{uniform(-6, 6), uniform(-6, 6)};
  }

  void drag(eng::Vec2 from, bool purposeful) {
    game_.down(from);
    const int moves = 1 + pick(purposeful ? 40 : 8);
    for (int m = 0; m < moves && on_spa(); ++m) game_.move(purposeful ? on_the_face() : anywhere());
    if (pick(4) == 0) game_.wait(uniform(0, 2.5f));
    game_.lift();
  }

  // The stage's own tool over the stage's own targets, with a stray move now and then.
  void aimed() {
    spa_screen_playarea& s = game_.s();
    const int stage = s.stage;
    if (stage > 20) return game_.tap(anywhere());
    if (s.tool_tray->running_actions() > 0) return game_.wait(1.1);  // the tray still slides
    if (spa_play::page_of(stage) != s.panel_page) {
      game_.wait_for_input();
      return game_.tap(
          game_.centre(spa_play::page_of(stage) > s.panel_page ? "next_button" : "back_button"));
    }
    const spa_play::StagePlay& play = spa_play::play_of(stage);
    const std::vector<const eng::Node*> targets = play.targets(s, spa::kit(stage));
    game_.pick(stage);
    const int moves = 4 + pick(60);
    for (int m = 0; m < moves && on_spa() && game_.s().stage == stage; ++m) {
      if (pick(12) == 0) {
        game_.move(anywhere());
        continue;
      }
      const eng::Node* target = targets[pick(static_cast<int>(targets.size()))];
      game_.move(game_.finger_on(target, play.tip) + eng::Vec2{uniform(-4, 4), uniform(-4, 4)});
    }
    // The finger stays as long as the tool needs: the steamer's test, an eye clearing.
    if (play.hold + play.pause > 0 && on_spa()) game_.wait(play.hold + play.pause);
    if (!on_spa()) return;
    game_.lift();
    if (play.after_lift > 0) game_.wait(play.after_lift);
  }

  void step() {
    if (!on_spa()) {
      game_.reopen();
      last_stage_ = 1;
    }
    if (pick(20) < style_.aimed_in_20) return aimed();
    spa_screen_playarea& s = game_.s();
    const int stage = s.stage;
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        game_.tap(anywhere());
        break;
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
        // The tool of the current stage, if its page is on screen; otherwise towards its page.
        if (stage > 20) {
          game_.tap(anywhere());
        } else if (spa_play::page_of(stage) == s.panel_page) {
          drag(game_.centre(spa::kit(stage).button.name), true);
        } else {
          game_.tap(game_.centre(spa_play::page_of(stage) > s.panel_page ? "next_button"
                                                                         : "back_button"));
        }
        break;
      case 12:
      case 13:
        drag(anywhere(), pick(2) == 0);
        break;
      case 14:
      case 15:
        game_.tap(game_.centre(pick(2) ? "next_button" : "back_button"));
        break;
      case 16:
      case 17:
        game_.wait(uniform(0, 3));
        break;
      case 18:
        if (pick(style_.back_one_in) == 0)
          game_.back();
        else
          game_.driver().key(eng::keys::other);
        break;
      case 19:
        game_.driver().background();
        game_.driver().foreground();
        game_.frames(1 + pick(30));
        break;
    }
  }

  bool on_spa() const { return game_.screen() == "spa_screen_playarea"; }

  void check() {
    if (!on_spa()) return;
    const spa_screen_playarea& s = game_.s();
    ASSERT_GE(s.stage, 1);
    ASSERT_LE(s.stage, 21);
    ASSERT_GE(s.stage, last_stage_) << "the stage went back";
    last_stage_ = s.stage;
    best_ = std::max(best_, s.stage);
    ASSERT_GE(s.panel_page, 0);
    ASSERT_LE(s.panel_page, 6);
    if (s.tool_tray->running_actions() == 0) {
      ASSERT_EQ(s.tool_tray->position().x, -768.0f * s.panel_page) << "the tray rests on its page";
      ASSERT_EQ(s.tool_tray->position().y, 10.0f);
    }
  }

  Spa game_;
  std::mt19937 random_;
  Style style_;
  int last_stage_ = 1;
  int best_ = 1;
  std::set<int> played_;
};

TEST(SpaSoak, RandomTouchesDragsAndKeysKeepTheTreatmentsInvariants) {
  for (std::uint32_t seed : {7u, 2024u}) {
    SCOPED_TRACE(seed);
    SpaSoak soak(seed, Style{});
    soak.run(1500);
    // Not an invariant, but a soak that never got past the soap would test little.
    EXPECT_GT(soak.best_stage(), 3) << "seed " << seed;
  }
}

// Half the steps aimed, the rest random interference, and Back rarely enough that a treatment can
// run its course: every stage is reached, with the same invariants after every step.
TEST(SpaSoak, AimedPlayReachesEveryStageUnderRandomInput) {
  for (std::uint32_t seed : {11u, 2025u}) {
    SCOPED_TRACE(seed);
    SpaSoak soak(seed, Style{/*aimed_in_20=*/10, /*back_one_in=*/200});
    for (int round = 0;
         round < 40 && soak.best_stage() <= 20 && !::testing::Test::HasFatalFailure(); ++round)
      soak.run(50);
    EXPECT_EQ(soak.best_stage(), 21) << "seed " << seed << ": the treatment was never finished";
  }
}

// Every run starts at another stage, reached as a child reaches it, so every stage, not only
// the first few that random input reaches by itself, is played under random interference; the
// invariants hold after every step, the stage never going back from where the run began.
TEST(SpaSoak, RandomInputFromEveryStageKeepsTheTreatmentsInvariants) {
  std::set<int> every_stage;
  for (int stage = 1; stage <= spa::kStageCount; ++stage) every_stage.insert(stage);
  for (std::uint32_t seed : {5u, 2026u}) {
    SCOPED_TRACE(seed);
    SpaSoak soak(seed, Style{});
    soak.run_from_every_stage(30);
    std::set<int> played = soak.played_stages();
    played.erase(spa::kStageCount + 1);  // the finished treatment, reached now and then
    EXPECT_EQ(played, every_stage) << "seed " << seed;
  }
}

}  // namespace
