// Random play on the dress-up screen: thousands of seeded taps, drags, waits and keys, checking
// after each that the screen's rules hold.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "tests/dressup/dressup_play.h"

namespace {

using dressup_play::all_controls;
using dressup_play::lower_controls;
using dressup_play::on_screen;

struct Soak {
  play::Game game;
  std::mt19937 rng{20241223};
  Dressup_playarea* screen = nullptr;
  std::size_t visit_mark = 0;
  long done_frame = -1;  // the frame of Done on the current visit, -1 before it
  std::array<std::string, 6> worn_at_done;

  void enter() {
    game.engine().loop().switch_to(Dressup_playarea::make_scene());
    game.frames(1);
    screen = game.screen_as<Dressup_playarea>();
    visit_mark = game.mark();
    done_frame = -1;
  }
  int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  eng::Vec2 anywhere() { return {static_cast<float>(below(769)), static_cast<float>(below(1025))}; }
  std::array<std::string, 6> worn() const {
    return {screen->hair_layer->texture_name(),    screen->dress_layer->texture_name(),
            screen->earring_layer->texture_name(), screen->necklace_layer->texture_name(),
            screen->purse_layer->texture_name(),   screen->shoes_layer->texture_name()};
  }

  // A control to aim at: half the time one of the few buttons, half the time any control.
  const eng::Node* some_control() {
    static const std::vector<std::string> controls = all_controls();
    constexpr int kButtons = 12;  // top, paging and category buttons come first
    const int n = below(2) ? kButtons : static_cast<int>(controls.size());
    return game.node(controls[below(n)]);
  }

  void act() {
    const int r = below(100);
    if (r < 35) {
      game.tap(anywhere());
    } else if (r < 60) {
      // A tap on a control, so that categories open, pages turn and items are chosen.
      const eng::Node* target = some_control();
      if (target && on_screen(target)) game.tap(target->world_box().center());
    } else if (r < 70) {
      // A child's double tap: the second lands where the control has moved to meanwhile.
      const eng::Node* target = some_control();
      if (!target || !on_screen(target)) return;
      game.tap(target->world_box().center());
      if (game.screen() != "Dressup_playarea") return;  // the level button: the node is gone
      game.frames(below(10));
      game.tap(target->world_box().center());
    } else if (r < 78) {
      game.driver().drag(anywhere(), anywhere(), 1 + below(12));
    } else if (r < 94) {
      game.frames(1 + below(45));
    } else if (r < 97) {
      game.driver().key(eng::keys::other);
    } else if (r < 98) {
      game.back();
    } else {
      game.driver().background();
      game.driver().foreground();
    }
  }

  void check() {
    SCOPED_TRACE("frame " + std::to_string(game.frame()));
    const int flags[] = {screen->hair_selected,    screen->dress_selected,
                         screen->earring_selected, screen->necklace_selected,
                         screen->purse_selected,   screen->shoes_selected};
    int open = 0;
    for (int f : flags) {
      ASSERT_TRUE(f == 0 || f == 1);
      open += f;
    }
    ASSERT_LE(open, 1) << "at most one category is open";
    ASSERT_TRUE(screen->panel_page == 0 || screen->panel_page == 1) << screen->panel_page;

    if (done_frame < 0) {
      if (auto frame = game.first_frame(visit_mark, "log", "chartboost dress")) {
        done_frame = *frame;
        worn_at_done = worn();
      }
    }
    if (done_frame < 0 || game.frame() - done_frame < 120) {
      ASSERT_FALSE(on_screen(screen->level_button)) << "the way back comes only after Done";
    }
    if (done_frame >= 0) {
      for (const std::string& name : lower_controls())
        ASSERT_FALSE(on_screen(game.node(name))) << name << " can be hit after Done";
      ASSERT_FALSE(on_screen(screen->done_button));
      ASSERT_EQ(worn(), worn_at_done) << "no item can be chosen after Done";
    }
  }
};

TEST(DressUpSoak, RandomPlayKeepsTheScreensRules) {
  Soak soak;
  soak.enter();
  ASSERT_NE(soak.screen, nullptr);
  int visits = 1, finished = 0;
  for (int step = 0; step < 4000; ++step) {
    soak.act();
    if (soak.game.screen() != "Dressup_playarea") {
      // The level button or the Back key left: the switch happens within a frame.
      soak.game.frames(1);
      if (soak.done_frame >= 0) ++finished;
      soak.enter();
      ++visits;
      ASSERT_NE(soak.screen, nullptr);
      continue;
    }
    soak.check();
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The run must have reached both halves of the screen's life.
  EXPECT_GT(visits, 3);
  EXPECT_GT(finished + (soak.done_frame >= 0), 0) << "Done was never tapped";
}

}  // namespace
