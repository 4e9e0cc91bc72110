// Random input on the spa screen: taps, drags (many of them with the current tool over the
// face), waits, keys and background/foreground, from a seeded generator. Nothing may crash, and
// after every step the treatment's invariants hold: `stage` stays within 1..21 and never goes
// back, the tray's page stays within 0..6 and the tray comes to rest exactly on its page.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "spa/stages.h"
#include "tests/spa/spa_play.h"

namespace {

using spa_play::Spa;

class SpaSoak {
 public:
  explicit SpaSoak(std::uint32_t seed) : game_(Spa::Arrive::directly, seed), random_(seed) {}

  void run(int steps) {
    for (int i = 0; i < steps && !::testing::Test::HasFatalFailure(); ++i) {
      step();
      check();
    }
  }
  int best_stage() const { return best_; }

 private:
  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  eng::Vec2 anywhere() { return {uniform(-20, 788), uniform(-20, 1044)}; }

  // A point where the current tool would work on something: an overlay, the steam target or an
  // eye, reached with one of the tools' tip offsets.
  eng::Vec2 on_the_face() {
    spa_screen_playarea& s = game_.s();
    std::vector<const eng::Node*> targets = {
        s.dirt_mask,  s.swelling_left, s.swelling_right,       s.steam_target,
        s.toner_mask, s.green_mask,    s.cucumber_left_on_eye, s.cucumber_right_on_eye};
    for (int i = 1; i <= 11; ++i) targets.push_back(s.bubbles[i]);
    for (int i = 1; i <= 10; ++i) targets.push_back(s.drops[i]);
    for (int i = 1; i <= 10; ++i) targets.push_back(s.hairs[i]);
    for (int i = 1; i <= 6; ++i) targets.push_back(s.pimples[i]);
    constexpr eng::Vec2 offsets[] = {spa_play::kOwnBox,    spa_play::kFirstShowerTip,
                                     spa_play::kRinseTip,  spa_play::kEyeCleanerTip,
                                     spa_play::kPimpleTip, spa_play::kPluckerTip};
    return game_.finger_on(targets[pick(static_cast<int>(targets.size()))], offsets[pick(6)]) +
           eng::Vec2{uniform(-6, 6), uniform(-6, 6)};
  }

  void drag(eng::Vec2 from, bool purposeful) {
    game_.down(from);
    const int moves = 1 + pick(purposeful ? 40 : 8);
    for (int m = 0; m < moves && on_spa(); ++m) game_.move(purposeful ? on_the_face() : anywhere());
    if (pick(4) == 0) game_.wait(uniform(0, 2.5f));
    game_.lift();
  }

  void step() {
    if (!on_spa()) {
      game_.reopen();
      last_stage_ = 1;
    }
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
        if (pick(8) == 0)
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
  int last_stage_ = 1;
  int best_ = 1;
};

TEST(SpaSoak, RandomTouchesDragsAndKeysKeepTheTreatmentsInvariants) {
  for (std::uint32_t seed : {7u, 2024u}) {
    SCOPED_TRACE(seed);
    SpaSoak soak(seed);
    soak.run(1500);
    // Not an invariant, but a soak that never got past the soap would test little.
    EXPECT_GT(soak.best_stage(), 3) << "seed " << seed;
  }
}

}  // namespace
