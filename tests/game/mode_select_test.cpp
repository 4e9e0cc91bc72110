// The mode select: arrival, the swinging signs, a pick and its two seconds, Home, More, Video,
// Back, and the activity screen it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/screen_assets.h"
#include "engine/runtime/preload.h"
#include "engine/scene/particles.h"
#include "menus/level_screen.h"
#include "tests/support/decode_ahead.h"
#include "tests/support/game_fixture.h"

namespace {

using play::Game;

const std::vector<std::string> kTappable = {"more_button", "video_button",  "home_button",
                                            "spa_button",  "makeup_button", "dressup_button"};

struct Activity {
  const char* sign;
  const char* screen;
  const char* burst_file;
};

constexpr Activity kActivities[] = {
    {"spa_button", "spa_screen_playarea", "ExplodingRing.plist"},
    {"makeup_button", "makeover_screen_playarea", "dress.plist"},
    {"dressup_button", "Dressup_playarea", "Complete_Star_Blue_Particle.plist"},
};

// From launch to a mode select whose signs have slid in.
level_screen* open_mode_select(Game& game) {
  game.tap("play_button");
  game.wait(1.0);
  return game.screen_as<level_screen>();
}

// Puts a finger on the sign and lifts it again; returns the frame the finger went down in.
long pick(Game& game, const char* sign) {
  game.driver().down(game.only_in(sign, kTappable));
  const long picked = game.frame();
  game.driver().up(game.centre(sign));
  return picked;
}

int count_bursts(const eng::Node& node, const std::string& file) {
  int n = node.type_name() == std::string("particles") && node.texture_name() == file;
  for (const auto& child : node.children()) n += count_bursts(*child, file);
  return n;
}

TEST(ModeSelect, ArrivalAsksForAnAdAndTheSignsSlideInAndSwing) {
  Game game;
  const std::size_t mark = game.mark();
  game.driver().down(game.centre("play_button"));
  const long built = game.frame();
  EXPECT_EQ(game.lines(mark, "bridge log"),
            (std::vector<std::string>{"bridge showFullAd", "log Android full screen called"}));
  level_screen* screen = game.screen_as<level_screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mode, 0);
  EXPECT_EQ(screen->burst, nullptr);
  EXPECT_EQ(screen->spa_button->position(), (eng::Vec2{-170, 868.414612f}));
  EXPECT_EQ(screen->dressup_button->anchor(), (eng::Vec2{0.5f, 1.0f}));
  EXPECT_EQ(screen->makeup_button->scale_x(), 0.85f);

  game.frames(built + 60 - game.frame());
  EXPECT_EQ(screen->spa_button->position(), (eng::Vec2{170, 868.414612f}));
  EXPECT_EQ(screen->makeup_button->position(), (eng::Vec2{570, 868.414612f}));
  EXPECT_EQ(screen->dressup_button->position(), (eng::Vec2{367.027466f, 477.057434f}));
  EXPECT_EQ(screen->spa_button->rotation(), 5.0f) << "1.0 s swing";
  game.frames(12);
  EXPECT_EQ(screen->makeup_button->rotation(), 5.0f) << "1.2 s swing";
}

TEST(ModeSelect, APickShowsItsBurstAfterHalfASecondAndOpensTheActivityAfterTwo) {
  for (int n = 1; n <= 3; ++n) {
    const Activity& a = kActivities[n - 1];
    SCOPED_TRACE(a.sign);
    Game game;
    level_screen* screen = open_mode_select(game);
    ASSERT_NE(screen, nullptr);
    const std::size_t mark = game.mark();
    game.driver().down(game.only_in(a.sign, kTappable));
    const long picked = game.frame();
    EXPECT_EQ(screen->mode, n);
    EXPECT_EQ(game.lines(mark, "sfx input"), (std::vector<std::string>{"sfx click.mp3"}))
        << "no lock";
    for (const Activity& other : kActivities) {
      if (&other == &a) continue;
      EXPECT_EQ(game.node(other.sign)->position(), (eng::Vec2{2000, 2000}));
    }

    game.frames(picked + 29 - game.frame());
    EXPECT_EQ(screen->burst, nullptr);
    game.frames(1);
    ASSERT_NE(screen->burst, nullptr);
    EXPECT_EQ(screen->burst->texture_name(), a.burst_file);
    EXPECT_EQ(screen->burst->position(), (eng::Vec2{384, 512}));
    EXPECT_EQ(screen->burst->z_order(), 5);
    EXPECT_EQ(game.node("burst"), screen->burst);
    eng::Node* sign = game.node(a.sign);
    EXPECT_EQ(sign->position(), (eng::Vec2{384, 700})) << "brought to the middle in 0.5 s";
    game.frames(30);
    EXPECT_NEAR(sign->scale_x(), 1.1f, 1e-4) << "the pulse is in absolute scales";

    game.frames(picked + 119 - game.frame());
    EXPECT_EQ(game.screen(), "level_screen");
    game.frames(1);
    EXPECT_EQ(game.first_frame(mark, "scene", a.screen), picked + 120);
    EXPECT_EQ(game.screen(), a.screen);

    // The activity's Back key leads to a new mode select, which asks for another ad.
    const std::size_t back = game.mark();
    game.back();
    EXPECT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(game.count(back, "bridge", "showFullAd"), 1);
    EXPECT_EQ(game.screen_as<level_screen>()->mode, 0);
  }
}

TEST(ModeSelect, TheSignsNotChosenCanNoLongerBeHit) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(kActivities[n - 1].sign);
    Game game;
    level_screen* screen = open_mode_select(game);
    std::vector<eng::Vec2> old_places;
    for (const Activity& other : kActivities)
      if (other.sign != kActivities[n - 1].sign)
        old_places.push_back(game.only_in(other.sign, kTappable));
    game.driver().down(game.only_in(kActivities[n - 1].sign, kTappable));
    game.wait(0.6);  // the chosen sign has settled in the middle
    const eng::Rect chosen = game.node(kActivities[n - 1].sign)->world_box();
    const std::size_t mark = game.mark();
    int tried = 0;
    for (eng::Vec2 p : old_places) {
      if (chosen.contains(p)) continue;  // the chosen sign now hangs there
      game.tap(p);
      ++tried;
    }
    EXPECT_GT(tried, 0);
    EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 0);
    EXPECT_EQ(screen->mode, n);
  }
}

TEST(ModeSelect, APickWhileTheSignsSlideInStillBringsItToTheMiddleAndParksTheOthers) {
  // Points inside each sign's box once it has come to rest, clear of the chosen sign in the
  // middle at any point of its pulse.
  const std::map<std::string, eng::Vec2> resting_place = {
      {"spa_button", {100, 718}}, {"makeup_button", {650, 718}}, {"dressup_button", {367, 160}}};
  for (int n = 1; n <= 3; ++n) {
    const Activity& a = kActivities[n - 1];
    SCOPED_TRACE(a.sign);
    Game game;
    game.tap("play_button");
    game.wait(0.6);  // every sign is partly on screen, still sliding
    level_screen* screen = game.screen_as<level_screen>();
    ASSERT_NE(screen, nullptr);
    const std::size_t mark = game.mark();
    // The middle of the part of the sign already on screen.
    const eng::Rect box = game.node(a.sign)->world_box();
    const float left = std::max(box.min_x(), 0.0f), right = std::min(box.max_x(), 768.0f);
    const float bottom = std::max(box.min_y(), 0.0f), top = std::min(box.max_y(), 1024.0f);
    ASSERT_LT(left, right);
    ASSERT_LT(bottom, top);
    game.driver().down({(left + right) / 2, (bottom + top) / 2});
    const long picked = game.frame();
    ASSERT_EQ(screen->mode, n);

    game.frames(picked + 60 - game.frame());  // the slide-ins would have ended by now
    eng::Node* sign = game.node(a.sign);
    EXPECT_EQ(sign->position(), (eng::Vec2{384, 700}));
    const float rotation = sign->rotation();
    game.frames(1);
    EXPECT_NE(sign->rotation(), rotation) << "the swing goes on";
    for (const Activity& other : kActivities) {
      if (&other == &a) continue;
      EXPECT_EQ(game.node(other.sign)->position(), (eng::Vec2{2000, 2000})) << other.sign;
      game.tap(resting_place.at(other.sign));
    }
    EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 1) << "the parked signs stayed out of reach";
    EXPECT_EQ(screen->mode, n);
    ASSERT_NE(screen->burst, nullptr);
    EXPECT_EQ(screen->burst->texture_name(), a.burst_file);
    game.frames(picked + 120 - game.frame());
    EXPECT_EQ(game.screen(), a.screen);
  }
}

TEST(ModeSelect, HomeAfterAPickDropsTheBurstAndTheSwitch) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  game.tap(game.only_in("spa_button", kTappable));
  game.wait(1.0);  // the burst has been shown
  game.tap("home_button");
  EXPECT_EQ(game.lines(mark, "sfx scene"),
            (std::vector<std::string>{"sfx click.mp3", "sfx click.mp3", "scene HelloWorld"}));
  game.wait(3);
  EXPECT_EQ(game.screen(), "HelloWorld");
  EXPECT_EQ(game.count(mark, "scene", "spa_screen_playarea"), 0);
  EXPECT_EQ(count_bursts(*game.engine().loop().running_scene(), "ExplodingRing.plist"), 0);
}

TEST(ModeSelect, HomeOrBackInTheFrameTheSwitchFallsDueStillLeadHome) {
  for (const bool by_back : {false, true}) {
    SCOPED_TRACE(by_back ? "back" : "home");
    Game game;
    open_mode_select(game);
    const std::size_t mark = game.mark();
    const long picked = pick(game, "spa_button");
    const eng::Vec2 home = game.only_in("home_button", kTappable);
    game.frames(picked + 119 - game.frame());
    if (by_back)
      game.back();
    else
      game.driver().down(home);  // delivered in frame picked + 120, before the timers
    EXPECT_EQ(game.frame(), picked + 120);
    EXPECT_EQ(game.lines(mark, "scene"), (std::vector<std::string>{"scene HelloWorld"}));
  }
}

TEST(ModeSelect, BackDuringThePickLeadsHomeAndTheActivityNeverOpens) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  game.tap(game.only_in("makeup_button", kTappable));
  game.wait(0.2);  // before the burst
  game.back();
  game.wait(3);
  EXPECT_EQ(game.lines(mark, "scene"), (std::vector<std::string>{"scene HelloWorld"}));
}

TEST(ModeSelect, ASecondTapOnTheChosenSignDoesNotPostponeTheSwitch) {
  // After 10 frames the first burst is still pending (one burst); after 60 it has been shown,
  // so the second tap brings a second one.
  const struct {
    long second_tap_after;
    int bursts;
  } cases[] = {{10, 1}, {60, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second_tap_after);
    Game game;
    level_screen* screen = open_mode_select(game);
    const std::size_t mark = game.mark();
    const long picked = pick(game, "dressup_button");
    game.frames(picked + c.second_tap_after - 1 - game.frame());
    game.tap("dressup_button");
    EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 2);
    game.frames(picked + 119 - game.frame());
    EXPECT_EQ(count_bursts(*screen, "Complete_Star_Blue_Particle.plist"), c.bursts);
    EXPECT_EQ(game.node("burst"), screen->burst) << "the name follows the newest burst";
    game.frames(1);
    EXPECT_EQ(game.first_frame(mark, "scene", "Dressup_playarea"), picked + 120);
  }
}

TEST(ModeSelect, MoreAndVideoStayLiveDuringAPickAndDoNotDelayIt) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  const long picked = pick(game, "spa_button");
  game.tap(game.only_in("more_button", kTappable));
  game.wait(0.1);
  game.tap(game.only_in("video_button", kTappable));
  EXPECT_EQ(game.lines(mark, "bridge"),
            (std::vector<std::string>{"bridge moreGames", "bridge displayVideoAds"}));
  game.wait(2);
  EXPECT_EQ(game.first_frame(mark, "scene", "spa_screen_playarea"), picked + 120);
}

TEST(ModeSelect, AVideoTapJustBeforeTheSwitchDoesNotLockTheActivity) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  const long picked = pick(game, "makeup_button");
  game.frames(picked + 109 - game.frame());
  game.driver().down(game.only_in("video_button", kTappable));  // 10 frames before the switch
  EXPECT_EQ(game.first_frame(mark, "input", "off"), picked + 110);
  game.frames(picked + 120 - game.frame());
  ASSERT_EQ(game.screen(), "makeover_screen_playarea");
  EXPECT_TRUE(game.engine().events().enabled()) << "the activity lifted the lock at build";
  EXPECT_EQ(game.count(mark, "input", "on"), 1);
  // The activity answers at once, and the mode select's dropped lifter never runs there.
  game.back();
  EXPECT_EQ(game.screen(), "level_screen");
  game.wait(1);
  EXPECT_EQ(game.count(mark, "input", "on"), 1);
}

TEST(ModeSelect, VideoLocksEverythingFor0_8SecondsThenBackWorks) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  game.tap(game.only_in("video_button", kTappable));
  const long locked = game.frame() - 1;
  EXPECT_EQ(game.lines(mark, "sfx bridge log input"),
            (std::vector<std::string>{"sfx done.mp3", "bridge displayVideoAds", "log showVideo",
                                      "input off", "log Video_ad"}));
  game.back();
  game.tap(game.only_in("spa_button", kTappable));
  EXPECT_EQ(game.screen(), "level_screen");
  EXPECT_EQ(game.count(mark, "sfx", "click.mp3"), 0);
  game.frames(locked + 48 - game.frame());
  EXPECT_EQ(game.first_frame(mark, "input", "on"), locked + 48);
  game.back();
  EXPECT_EQ(game.screen(), "HelloWorld");
}

TEST(ModeSelect, HomeAndMoreAnswer) {
  Game game;
  open_mode_select(game);
  const std::size_t mark = game.mark();
  game.tap(game.only_in("more_button", kTappable));
  game.tap(game.only_in("home_button", kTappable));
  EXPECT_EQ(game.lines(mark, "sfx bridge scene"),
            (std::vector<std::string>{"sfx Button_touch.mp3", "bridge moreGames", "sfx click.mp3",
                                      "scene HelloWorld"}));
}

}  // namespace

namespace {

// The pictures of `screen` that the mode select itself does not draw or hold decoded.
std::vector<std::string> own_pictures(const char* screen) {
  std::vector<std::string> out = expand_names(screen_assets(screen)->pictures);
  const std::vector<std::string> mode = wish_for("level_screen").pictures;
  std::erase_if(out, [&](const std::string& name) {
    return std::find(mode.begin(), mode.end(), name) != mode.end();
  });
  return out;
}

// The mode select holds the activities as file bytes only; a pick has only its activity decoded
// in the two seconds before it opens (but for the items it shows one at a time), and that screen
// then draws without decoding anything.
TEST(ModeSelect, ActivitiesAreHeldAsFileBytesAndAPickDecodesItsOwnInTheTwoSeconds) {
  for (const Activity& a : kActivities) {
    SCOPED_TRACE(a.sign);
    play::GameOptions options;
    options.launch = false;
    Game game(options);
    eng::Engine& e = game.engine();
    play::use_header_sized_preloader(e);
    game.driver().launch();
    level_screen* screen = open_mode_select(game);
    ASSERT_NE(screen, nullptr);
    play::decode_ahead(e);
    for (const Activity& any : kActivities) {
      for (const std::string& picture : own_pictures(any.screen))
        EXPECT_EQ(play::kept(e, picture), "bytes") << picture;
    }

    const long picked = pick(game, a.sign);
    play::decode_ahead(e);
    const std::vector<std::string> chosen = own_pictures(a.screen);
    // The activity's items shown one at a time stay held as bytes until it shows them.
    const std::vector<std::string> held = wish_for(a.screen).held;
    const auto is_held = [&held](const std::string& picture) {
      return std::find(held.begin(), held.end(), picture) != held.end();
    };
    for (const std::string& picture : chosen)
      EXPECT_EQ(play::kept(e, picture), is_held(picture) ? "bytes" : "decoded") << picture;
    for (const Activity& other : kActivities) {
      for (const std::string& picture : own_pictures(other.screen)) {
        if (std::find(chosen.begin(), chosen.end(), picture) == chosen.end()) {
          EXPECT_EQ(play::kept(e, picture), "nothing") << picture;
        }
      }
    }

    game.frames(picked + 120 - game.frame());
    ASSERT_EQ(game.screen(), a.screen);
    for (const std::string& picture : chosen) {
      if (is_held(picture)) continue;
      const eng::Texture& t = e.textures().get(picture);
      EXPECT_FALSE(e.textures().pixels_for(t.id).decoded_now) << picture;
    }
  }
}

}  // namespace
