// Random input over the menus and the ways between all six screens: taps on the current
// screen's controls and anywhere, drags (some held through a wait, so a touch can begin on one
// screen and end on the next), Back and other keys, background and foreground, waits. Each run
// is seeded and bounded in steps. After every step:
// - the running screen is one of the six classes, and so is every screen the trace switched to;
// - input was never off longer than the longest lock of the screen that switched it off (1.2 s
//   on the menus), counted in frames from `input off` to `input on`, nor is it off longer now;
// - the game goes on: the frame counter has advanced, and stood still while in the background.
// The address sanitizer build finds leaks and memory faults on the same runs.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

struct ScreenRules {
  const char* screen;
  // The longest touch lock the screen takes: the menus' title and girl (1.2 s), the spa's tool
  // and page locks (1.0 s), the makeup applier's lock, which its completion's cheer renews
  // (2.1 s + 1.0 s), the dress-up opening and cheer locks (1.0 s).
  double longest_lock;
  // What a child aims at there; names that are not on the screen just miss.
  std::vector<std::string> controls;
};

const ScreenRules kRules[] = {
    {"HelloWorld",
     1.2,
     {"play_button", "help_button", "more_button", "rate_button", "share_button", "video_button",
      "title", "character"}},
    {"Description_screen", 1.2, {"home_button"}},
    {"level_screen",
     1.2,
     {"spa_button", "makeup_button", "dressup_button", "home_button", "video_button",
      "more_button"}},
    {"spa_screen_playarea",
     1.0,
     {"level_button", "more_button", "video_button", "next_button", "back_button", "soap_button"}},
    {"makeover_screen_playarea",
     3.1,
     {"level_button", "more_button", "video_button", "next_button", "back_button",
      "lipstick_button", "lips_items[3]", "lipstick_applier", "eye_ball_button",
      "eye_ball_items[2]"}},
    {"Dressup_playarea",
     1.0,
     {"level_button", "more_button", "video_button", "done_button", "hair_category_button",
      "hair_items[2]", "down_button", "up_button"}},
};

const ScreenRules* rules_of(const std::string& screen) {
  for (const ScreenRules& r : kRules)
    if (screen == r.screen) return &r;
  return nullptr;
}

long lock_frames(const ScreenRules& rules) { return std::lround(rules.longest_lock * 60); }

// Follows the trace: which screen runs, and since when input has been off.
class LockWatch {
 public:
  void read(const std::vector<play::TraceEvent>& trace, long now) {
    trace_ = &trace;
    for (; next_ < trace.size(); ++next_) {
      const play::TraceEvent& e = trace[next_];
      if (e.kind == "scene") {
        EXPECT_NE(rules_of(e.text), nullptr) << "frame " << e.frame << " switched to " << e.text;
        screen_ = e.text;
      } else if (e.kind == "input" && e.text == "off" && !off_since_) {
        off_since_ = e.frame;
        locked_on_ = rules_of(screen_);
      } else if (e.kind == "input" && e.text == "on" && off_since_) {
        check(e.frame, "was off");
        off_since_.reset();
      }
    }
    if (off_since_) check(now, "is still off");
  }

 private:
  void check(long frame, const char* what) {
    ASSERT_NE(locked_on_, nullptr) << "input switched off on " << screen_;
    EXPECT_LE(frame - *off_since_, lock_frames(*locked_on_))
        << "input " << what << " from frame " << *off_since_ << " to " << frame << ", locked on "
        << locked_on_->screen << "; the trace from then on:\n"
        << trace_since(*off_since_);
  }

  // Up to 40 trace lines from `frame` on, for the failure message.
  std::string trace_since(long frame) const {
    std::string out;
    int lines = 0;
    for (const play::TraceEvent& e : *trace_) {
      if (e.frame < frame || (e.kind == "log" && e.text.rfind("x= ", 0) == 0)) continue;
      if (++lines > 400) break;
      out += replay::format_event(e) + "\n";
    }
    return out;
  }

  const std::vector<play::TraceEvent>* trace_ = nullptr;
  std::size_t next_ = 0;
  std::string screen_;
  std::optional<long> off_since_;
  const ScreenRules* locked_on_ = nullptr;
};

class MenuSoak {
 public:
  explicit MenuSoak(std::uint32_t seed)
      : game_([seed] {
          play::GameOptions o;
          o.seed = seed;
          return o;
        }()),
        random_(seed) {}

  void run(int steps) {
    for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) {
      const long before = game_.frame();
      step();
      EXPECT_GT(game_.frame(), before) << "the game stood still at step " << i;
      const ScreenRules* rules = rules_of(game_.screen());
      ASSERT_NE(rules, nullptr) << "running screen '" << game_.screen() << "' at step " << i;
      visited_.insert(rules->screen);
      watch_.read(game_.trace(), game_.frame());
    }
  }
  const std::set<std::string>& visited() const { return visited_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  // A finger only ever lands in the window: the 768 x 1024 design area.
  static bool in_window(eng::Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }
  eng::Vec2 anywhere() { return {uniform(0, 768), uniform(0, 1024)}; }
  eng::Vec2 near(eng::Vec2 p) {
    const eng::Vec2 q{p.x + uniform(-60, 60), p.y + uniform(-60, 60)};
    return in_window(q) ? q : p;
  }

  // A control of the running screen, where it is drawn now; anywhere when it is not on screen
  // (parked controls sit far outside, where no finger reaches).
  eng::Vec2 aim() {
    const ScreenRules* rules = rules_of(game_.screen());
    if (!rules) return anywhere();
    const std::string& name = rules->controls[pick(static_cast<int>(rules->controls.size()))];
    const std::optional<eng::Vec2> p = game_.driver().point_of("@" + name);
    return p && in_window(*p) ? *p : anywhere();
  }

  void drag() {
    replay::Driver& d = game_.driver();
    eng::Vec2 at = pick(2) ? aim() : anywhere();
    d.down(at);
    const int moves = 1 + pick(8);
    for (int m = 0; m < moves; ++m) {
      at = pick(3) ? near(at) : anywhere();
      d.move(at);
    }
    if (pick(3) == 0) game_.frames(1 + pick(150));  // held while callbacks and switches land
    d.up(at);
  }

  void background() {
    replay::Driver& d = game_.driver();
    const long before = game_.frame();
    d.background();
    game_.frames(1 + pick(20));
    EXPECT_EQ(game_.frame(), before) << "frames ran in the background";
    d.foreground();
  }

  // A key and a touch can reach the game between two frames: Back leaves the screen while the
  // tap in the same frame may lock input on the screen that is leaving.
  void back_and_tap() {
    eng::FrameLoop& loop = game_.engine().loop();
    const eng::Vec2 at = aim();
    const eng::Vec2 view{at.x, 1024 - at.y};  // the default 768 x 1024 window
    loop.queue_key_release(eng::keys::back);
    loop.queue_touch(eng::EventDispatcher::Phase::began, view);
    loop.queue_touch(eng::EventDispatcher::Phase::ended, view);
    game_.frames(1);
  }

  void step() {
    replay::Driver& d = game_.driver();
    const int roll = pick(100);
    if (roll < 35) {
      d.tap(aim());
    } else if (roll < 55) {
      d.tap(anywhere());
    } else if (roll < 65) {
      drag();
    } else if (roll < 73) {
      game_.back();
    } else if (roll < 76) {
      d.key(eng::keys::other);
    } else if (roll < 81) {
      background();
    } else if (roll < 97) {
      game_.frames(1 + pick(150));  // up to 2.5 s
    } else if (roll < 98) {
      game_.frames(1 + pick(10));
    } else {
      back_and_tap();
    }
  }

  play::Game game_;
  std::mt19937 random_;
  LockWatch watch_;
  std::set<std::string> visited_;
};

TEST(MenuSoak, RandomPlayKeepsTheScreensTheLocksAndTheFramesInOrder) {
  std::set<std::string> visited;
  for (std::uint32_t seed = 1; seed <= 8 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MenuSoak soak(seed);
    soak.run(5000);
    visited.insert(soak.visited().begin(), soak.visited().end());
  }
  // The runs are only worth their time if together they went everywhere.
  EXPECT_EQ(visited.size(), std::size(kRules));
}

}  // namespace
