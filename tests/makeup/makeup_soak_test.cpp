// Random play on the makeup screen: taps on its buttons, shades and appliers, taps anywhere,
// drags, keys, waits and trips to the background, from a seeded generator. After every frame the
// screen's rules must hold.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/ad_pacing.h"
#include "engine/runtime/engine.h"
#include "tests/makeup/makeup_play.h"

namespace makeup_test {
namespace {

struct Applier {
  const char* name;
  int makeover_screen_playarea::*state;
};
const Applier kAppliers[] = {
    {"lipstick_applier", &makeover_screen_playarea::lips_state},
    {"eye_lash_applier", &makeover_screen_playarea::eye_lash_state},
    {"eye_shadow_applier", &makeover_screen_playarea::eye_shadow_state},
    {"blush_brush", &makeover_screen_playarea::blush_state},
    {"eyebrow_applier", &makeover_screen_playarea::eyebrow_state},
};

std::vector<std::string> targets() {
  std::vector<std::string> out = {"next_button",     "back_button",       "eye_ball_button",
                                  "eye_lash_button", "eye_shadow_button", "lipstick_button",
                                  "blush_button",    "eyebrow_button",    "page_down_item",
                                  "page_up_item",    "more_button",       "video_button"};
  for (const Applier& a : kAppliers) {
    out.push_back(a.name);
    out.push_back(a.name);  // the appliers are what a child aims at most
  }
  for (const char* items : {"eye_ball_items", "eye_lash_items", "eye_shadow_items", "lips_items",
                            "blush_items", "eyebrow_items"})
    for (int n = 1; n <= 10; ++n) out.push_back(item(items, n));
  return out;
}

class MakeupSoak : public MakeupScreen {
 protected:
  // The longest lock: an applier tap, a 2.1 s completion and the cheer's 1.0 s, plus a frame.
  static constexpr long kLongestLockFrames = 187;

  void frame() {
    game.frames(1);
    check();
  }

  // Level button and Back key lead away: come back to a fresh makeup screen.
  void stay_on_makeup() {
    if (game.screen_as<makeover_screen_playarea>() == screen) return;
    ++trips_;
    open_makeup();
  }

  void check() {
    stay_on_makeup();
    const makeover_screen_playarea& s = *screen;
    const int flags = s.eye_ball_active + s.eye_lash_active + s.eye_shadow_active + s.lips_active +
                      s.blush_active + s.eyebrow_active;
    ASSERT_EQ(flags, 1) << "exactly one category is active";
    for (int f : {s.eye_ball_active, s.eye_lash_active, s.eye_shadow_active, s.lips_active,
                  s.blush_active, s.eyebrow_active})
      ASSERT_TRUE(f == 0 || f == 1);
    ASSERT_GE(s.item_page, 1) << history();
    ASSERT_LE(s.item_page, 2);
    const eng::Rect view{0, 0, 768, 1024};
    for (const Applier& a : kAppliers) {
      const int state = s.*a.state;
      ASSERT_TRUE(state == 0 || state == 2 || state == 3) << a.name << " " << state;
      applying_seen_ += state == 3;
      if (state != 2) continue;
      const eng::Rect box = game.node(a.name)->world_box();
      const bool reachable = box.max_x() > view.min_x() && box.min_x() < view.max_x() &&
                             box.max_y() > view.min_y() && box.min_y() < view.max_y();
      ASSERT_TRUE(reachable) << a.name << " waits with a shade out of reach";
    }
  }

  // The longest stretch of frames from an "input off" to the next "input on" in the trace.
  long longest_lock() const {
    long longest = 0, off_since = -1;
    for (const auto& e : game.since(0, "input")) {
      if (e.text == "off" && off_since < 0) off_since = e.frame;
      if (e.text == "on" && off_since >= 0) {
        longest = std::max(longest, e.frame - off_since);
        off_since = -1;
      }
    }
    return off_since >= 0 ? std::max(longest, game.frame() - off_since) : longest;
  }

  void run(int actions, std::uint32_t seed) {
    std::mt19937 rng(seed);
    const auto names = targets();
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    // A finger only touches the screen: every point lies in the 768 x 1024 window.
    auto anywhere = [&] {
      return eng::Vec2{static_cast<float>(rng() % 769), static_cast<float>(rng() % 1025)};
    };
    auto aim = [&] {
      const eng::Node* n = game.node(names[rng() % names.size()]);
      const eng::Rect b = n->world_box();
      // Somewhere on the node as drawn, edges included.
      const eng::Vec2 p{b.x + b.width * static_cast<float>(rng() % 101) / 100,
                        b.y + b.height * static_cast<float>(rng() % 101) / 100};
      return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024 ? p : anywhere();
    };
    for (int i = 0; i < actions && !HasFatalFailure(); ++i) {
      const int roll = static_cast<int>(rng() % 100);
      if (roll < 55) {
        const eng::Vec2 p = chance(85) ? aim() : anywhere();
        note("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + " page " +
             std::to_string(screen->item_page));
        game.driver().down(p);
        check();
        game.driver().up(p);
      } else if (roll < 63) {
        game.driver().drag(anywhere(), anywhere(), 1 + static_cast<int>(rng() % 6));
      } else if (roll < 65) {
        game.driver().key(chance(50) ? eng::keys::back : eng::keys::other);
      } else if (roll < 66) {
        game.driver().background();
        game.driver().foreground();
      } else {
        const int frames = 1 + static_cast<int>(rng() % 90);
        for (int f = 0; f < frames && !HasFatalFailure(); ++f) frame();
        continue;
      }
      check();
    }
  }

  // The last actions, for the message of a broken rule.
  std::string history() const {
    std::string out = "\nlast actions:";
    const std::size_t from = actions_.size() > 12 ? actions_.size() - 12 : 0;
    for (std::size_t i = from; i < actions_.size(); ++i) out += "\n  " + actions_[i];
    return out;
  }
  void note(const std::string& what) { actions_.push_back(what); }

  int trips_ = 0;
  int applying_seen_ = 0;
  std::vector<std::string> actions_;
};

TEST_F(MakeupSoak, RandomPlayKeepsTheScreensRules) {
  run(4000, 20241223);
  game.wait(4);
  EXPECT_TRUE(input_on());
  EXPECT_LE(longest_lock(), kLongestLockFrames) << "input was left off too long";
  EXPECT_GT(trips_, 0) << "the soak also left the screen and came back";
  EXPECT_GT(FullScreen_ad, 0) << "the soak picked shades";
  EXPECT_GT(applying_seen_, 0) << "the soak applied makeup";
}

}  // namespace
}  // namespace makeup_test
