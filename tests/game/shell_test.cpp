// The shell's shared services on small stages of their own: the host bridge, the ad pacing
// step, the touch lock and its lifters, the hit rule on a squeezed layer, and the cheers.
#include <gtest/gtest.h>

#include "app/ad_pacing.h"
#include "app/admob_helper.h"
#include "app/cheer.h"
#include "app/screen.h"
#include "engine/scene/sprite.h"
#include "menus/HelloWorld.h"
#include "tests/support/game_fixture.h"
#include "tests/support/stages.h"

namespace {

using play::Game;

using play::put_on_stage;
using play::SqueezedStage;
using play::Stage;

// ---- host bridge -----------------------------------------------------------------------------

struct BridgeRow {
  void (*method)();
  const char* host_method;
  const char* log_line;  // "" when the method writes none
};

const BridgeRow kBridge[] = {
    {&AdmobHelper::moreGames, "moreGames", ""},
    {&AdmobHelper::rateUs, "rateUs", ""},
    {&AdmobHelper::shareApp, "shareApp", ""},
    {&AdmobHelper::exitDialog, "extiDialog", ""},
    {&AdmobHelper::showVideo, "displayVideoAds", "showVideo"},
    {&AdmobHelper::showAdFullScreen, "showFullAd", "Android full screen called"},
    {&AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "AppLovin_FullAd CALLED"},
    {&AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED"},
    {&AdmobHelper::hideAd, "hideAd", ""},
    {&AdmobHelper::showAd, "showAd", ""},
    {&AdmobHelper::Prealod_fullad, "Prealod_fullad", ""},
    {&AdmobHelper::game_desc, "game_desc", ""},
    {&AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard", ""},
    {&AdmobHelper::playphone_submitscore, "playphone_submitscore", ""},
    {&AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "SHOW_SHARTBOOST_MOREAPP", ""},
    {&AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "SHOW_SHARTBOOST_VIDEO_ADD", ""},
    {&AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO, "SHOW_SHARTBOOST_REWARDED_VIDEO", ""},
    {&AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "SHOW_ADCOLONY_REWARDED_VIDEO", ""},
    {&AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", ""},
    {&AdmobHelper::LeaderBoard, "LeaderBoard", ""},
    {&AdmobHelper::viewBoard, "viewBoard", ""},
    {&AdmobHelper::shareTwitter, "shareTwitter", ""},
    {&AdmobHelper::ShareFb, "ShareFb", ""},
    {&AdmobHelper::isSignedIn, "isSignedIn", ""},
    {&AdmobHelper::signIn, "signIn", ""},
    {&AdmobHelper::signOut, "signOut", ""},
    {&AdmobHelper::submitScore, "submitScore", ""},
    {&AdmobHelper::unlockAchievement, "unlockAchievement", ""},
    {&AdmobHelper::incrementAchievement, "incrementAchievement", ""},
    {&AdmobHelper::showAchievements, "showAchievements", ""},
    {&AdmobHelper::showLeaderboards, "showLeaderboards", ""},
    {&AdmobHelper::showLeaderboard, "showLeaderboard", ""},
};

std::vector<std::string> expected_bridge_lines(const BridgeRow& row, bool host_has_it) {
  std::vector<std::string> lines;
  if (host_has_it) lines.push_back(std::string("bridge ") + row.host_method);
  if (*row.log_line) lines.push_back(std::string("log ") + row.log_line);
  return lines;
}

TEST(HostBridge, EachMethodCallsItsHostMethodThenWritesItsLine) {
  Game game;
  for (const BridgeRow& row : kBridge) {
    SCOPED_TRACE(row.host_method);
    const std::size_t mark = game.mark();
    row.method();
    EXPECT_EQ(game.lines(mark, "bridge log"), expected_bridge_lines(row, true));
  }
}

TEST(HostBridge, AMissingHostMethodCostsOnlyThatCall) {
  play::GameOptions options;
  for (const BridgeRow& row : kBridge) options.missing_host_methods.insert(row.host_method);
  Game game(options);
  for (const BridgeRow& row : kBridge) {
    SCOPED_TRACE(row.host_method);
    const std::size_t mark = game.mark();
    row.method();
    EXPECT_EQ(game.lines(mark, "bridge log"), expected_bridge_lines(row, false));
  }
  // The game goes on: the main menu still answers.
  game.back();
  EXPECT_EQ(game.screen(), "HelloWorld");
}

// ---- ad pacing -------------------------------------------------------------------------------

TEST(AdPacing, TheFirstAdComesOnThe31stPickThenEvery30th) {
  Game game;
  const std::size_t mark = game.mark();
  for (int pick = 1; pick <= 30; ++pick) ad_pacing_step();
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 0);
  EXPECT_EQ(FullScreen_ad, 30);
  ad_pacing_step();
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 1);
  EXPECT_EQ(FullScreen_ad, 1);
  for (int pick = 32; pick <= 61; ++pick) ad_pacing_step();
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 2);
  EXPECT_EQ(FullScreen_ad, 1);
}

TEST(AdPacing, TheCountCarriesOverEveryChangeOfScreen) {
  Game game;
  const std::size_t mark = game.mark();
  for (int pick = 0; pick < 15; ++pick) ad_pacing_step();
  game.tap("play_button");  // through the menus and back
  game.back();
  ASSERT_EQ(game.screen(), "HelloWorld");
  for (int pick = 0; pick < 15; ++pick) ad_pacing_step();
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 0);
  ad_pacing_step();
  EXPECT_EQ(game.count(mark, "bridge", "AppLovin_FullAd"), 1);
}

// ---- touch lock ------------------------------------------------------------------------------

TEST(TouchLock, RelockingWhileALiftIsPendingDoesNotPostponeIt) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  const long locked = game.frame();
  stage->lock_input(1.0f);
  game.frames(30);
  stage->lock_input(1.0f);
  game.frames(31);
  EXPECT_EQ(game.lines(mark, "input"),
            (std::vector<std::string>{"input off", "input off", "input on"}));
  EXPECT_EQ(game.first_frame(mark, "input", "on"), locked + 60);
}

TEST(TouchLock, TheTwoLiftersAreSeparateTimers) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  const long locked = game.frame();
  stage->lock_input(1.0f);
  stage->lock_input(0.8f, Screen::Lifter::main_menu);
  game.frames(61);
  std::vector<long> lifted;
  for (const auto& e : game.since(mark, "input"))
    if (e.text == "on") lifted.push_back(e.frame);
  EXPECT_EQ(lifted, (std::vector<long>{locked + 48, locked + 60}));
}

TEST(TouchLock, BackDuringALockDoesNothingAndWorksAfterIt) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  stage->lock_input(0.5f);
  game.back();
  EXPECT_EQ(game.count(mark, "log", "stage back"), 0);
  game.wait(0.5);
  game.back();
  EXPECT_EQ(game.count(mark, "log", "stage back"), 1);
}

TEST(TouchLock, APendingLiftDiesWithItsScreenButInputComesBack) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  stage->lock_input(0.5f);
  game.engine().loop().switch_to(HelloWorld::make_scene());  // a screen that lifts nothing
  game.frames(1);
  const long switched = game.frame();
  game.wait(1);
  // The lifting callback never runs on the next screen, but the screen that held the lock gave
  // input back when it died, so the main menu answers at once.
  EXPECT_EQ(game.lines(mark, "input"), (std::vector<std::string>{"input off", "input on"}));
  EXPECT_EQ(game.first_frame(mark, "input", "on"), switched);
  EXPECT_TRUE(game.engine().events().enabled());
}

TEST(TouchLock, BackAndVideoInOneFrameOnTheModeSelectLeaveTheMainMenuPlayable) {
  Game game;
  game.tap("play_button");
  game.wait(1);
  const eng::Vec2 video = game.node("video_button")->world_box().center();
  const std::size_t mark = game.mark();
  // A key and a touch can reach the game between two frames: the Back key leaves the mode
  // select, and the Video tap in the same frame locks input on the screen that is leaving.
  game.engine().loop().queue_key_release(eng::keys::back);
  game.engine().loop().queue_touch(eng::EventDispatcher::Phase::began, {video.x, 1024 - video.y});
  game.engine().loop().queue_touch(eng::EventDispatcher::Phase::ended, {video.x, 1024 - video.y});
  game.frames(1);
  ASSERT_EQ(game.count(mark, "scene", "HelloWorld"), 1);
  ASSERT_EQ(game.count(mark, "bridge", "displayVideoAds"), 1);
  EXPECT_TRUE(game.engine().events().enabled());
  const std::size_t on_menu = game.mark();
  game.tap("character");
  EXPECT_EQ(game.count(on_menu, "sfx", "welcome.mp3"), 1);
}

// ---- the hit rule --------------------------------------------------------------------------

TEST(HitRule, AButtonOnASqueezedLayerIsHitWhereItIsDrawn) {
  Game game;
  SqueezedStage* stage = put_on_stage<SqueezedStage>(game);
  ASSERT_NE(stage, nullptr);
  const eng::Rect drawn = stage->button->world_box();
  EXPECT_LT(drawn.center().y, 900.0f) << "the squeeze pulls it down towards the middle";

  const std::size_t mark = game.mark();
  game.tap(drawn.center());
  EXPECT_EQ(game.count(mark, "log", "button hit"), 1);
  // The edges as drawn count too, and a point just past them does not.
  game.tap(eng::Vec2{drawn.center().x, drawn.max_y() - 0.5f});
  game.tap(eng::Vec2{drawn.center().x, drawn.min_y() + 0.5f});
  EXPECT_EQ(game.count(mark, "log", "button hit"), 3);
  game.tap(eng::Vec2{drawn.center().x, drawn.max_y() + 2});
  game.tap(eng::Vec2{drawn.center().x, drawn.min_y() - 2});
  EXPECT_EQ(game.count(mark, "log", "button hit"), 3);
  // Where the unsqueezed layout would put it, nothing is drawn and nothing answers.
  if (!drawn.contains({384, 900})) {
    game.tap(eng::Vec2{384, 900});
    EXPECT_EQ(game.count(mark, "log", "button hit"), 3);
  }
}

TEST(HitRule, APointTakenInALayerPlacesANodeUnderTheFinger) {
  Game game;
  SqueezedStage* stage = put_on_stage<SqueezedStage>(game);
  eng::Touch touch;
  touch.world = {100, 200};
  stage->button->set_position(Screen::point_in(stage, touch));
  const eng::Vec2 drawn = stage->button->world_box().center();
  EXPECT_NEAR(drawn.x, 100, 1e-3);
  EXPECT_NEAR(drawn.y, 200, 1e-3);
}

// ---- cheers ----------------------------------------------------------------------------------

// The cheer's own log and sound lines (without the scheduler's note on a lock already pending).
std::vector<std::string> cheer_lines(const Game& game, std::size_t mark) {
  std::vector<std::string> out;
  for (const std::string& line : game.lines(mark, "log sfx"))
    if (line.rfind("log schedule:", 0) != 0) out.push_back(line);
  return out;
}

TEST(Cheer, EachDrawModulo5PicksItsRow) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  game.engine().set_random(play::scripted_random({0, 1, 2, 3, 4, 7, 4294967295u}));
  const struct {
    const char* log_line;
    const char* voice;
    const char* effect;
  } rows[] = {
      {"case1", "I like it.mp3", "like.plist"},
      {"case2", "nice.mp3", "Complete_Star_Blue_Particle.plist"},
      {"case3", "Perfect.mp3", "dress.plist"},
      {"case4", "Fantastic!.mp3", "ExplodingRing.plist"},
      {"case5", "good.mp3", "like.plist"},
      {"case3", "Perfect.mp3", "dress.plist"},   // 7 % 5
      {"case1", "I like it.mp3", "like.plist"},  // 4294967295 % 5
  };
  std::vector<eng::ParticleSystem*> shown;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.log_line);
    const std::size_t mark = game.mark();
    random_cheer(*stage, stage->cheer_particle, {384, 700}, 5);
    EXPECT_EQ(cheer_lines(game, mark), (std::vector<std::string>{std::string("log ") + row.log_line,
                                                                 std::string("sfx ") + row.voice}));
    ASSERT_NE(stage->cheer_particle, nullptr);
    EXPECT_EQ(stage->cheer_particle->texture_name(), row.effect);
    EXPECT_EQ(stage->cheer_particle->position(), (eng::Vec2{384, 700}));
    EXPECT_EQ(stage->cheer_particle->z_order(), 5);
    EXPECT_EQ(game.node("cheer_particle"), stage->cheer_particle) << "the name is the newest's";
    shown.push_back(stage->cheer_particle);
  }
  game.frames(1);
  for (eng::ParticleSystem* earlier : shown)  // the earlier ones stay on the screen
    EXPECT_EQ(earlier->parent(), stage);
}

TEST(Cheer, LocksInputForOneSecond) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  const long cheered = game.frame();
  random_cheer(*stage, stage->cheer_particle, {384, 700}, 5);
  game.back();
  game.frames(cheered + 60 - game.frame());
  EXPECT_EQ(game.count(mark, "log", "stage back"), 0);
  EXPECT_EQ(game.first_frame(mark, "input", "on"), cheered + 60);
  game.back();
  EXPECT_EQ(game.count(mark, "log", "stage back"), 1);
}

TEST(Cheer, RowsComeAboutEquallyOftenFromASeededSource) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  game.engine().set_random(eng::make_seeded_random(2024));
  const std::size_t mark = game.mark();
  constexpr int kCheers = 500;
  for (int i = 0; i < kCheers; ++i) random_cheer(*stage, stage->cheer_particle, {384, 700}, 5);
  for (const char* row : {"case1", "case2", "case3", "case4", "case5"}) {
    const int n = game.count(mark, "log", row);
    EXPECT_GT(n, kCheers / 5 - 45) << row;  // five standard deviations
    EXPECT_LT(n, kCheers / 5 + 45) << row;
  }
}

TEST(Cheer, AnUnreadableEffectLeavesTheMemberEmptyButTheLockStillLifts) {
  play::AssetCopy assets({}, {{"dress.plist", "not a particle description"}});
  play::GameOptions options;
  options.assets = assets.path();
  Game game(options);
  Stage* stage = put_on_stage<Stage>(game);
  game.engine().set_random(play::scripted_random({2}));
  const std::size_t mark = game.mark();
  const std::size_t children = stage->children().size();
  random_cheer(*stage, stage->cheer_particle, {384, 700}, 5);
  EXPECT_EQ(stage->cheer_particle, nullptr);
  EXPECT_EQ(stage->children().size(), children);
  EXPECT_EQ(game.since(mark, "error").size(), 1u);
  EXPECT_EQ(game.count(mark, "sfx", "Perfect.mp3"), 1);
  game.wait(1);
  EXPECT_EQ(game.count(mark, "input", "on"), 1);
}

TEST(Cheer, TheSpaStarBurstIsFixedAndTakesNoLock) {
  Game game;
  Stage* stage = put_on_stage<Stage>(game);
  const std::size_t mark = game.mark();
  star_burst(*stage, stage->cheer_particle);
  eng::ParticleSystem* first = stage->cheer_particle;
  star_burst(*stage, stage->cheer_particle);  // two completions in a row: two bursts
  EXPECT_EQ(game.lines(mark),
            (std::vector<std::string>{"sfx Particle_sound.mp3", "sfx Particle_sound.mp3"}));
  ASSERT_NE(stage->cheer_particle, nullptr);
  EXPECT_NE(stage->cheer_particle, first);
  EXPECT_EQ(first->parent(), stage);
  EXPECT_EQ(stage->cheer_particle->texture_name(), "attrection_star.plist");
  EXPECT_EQ(stage->cheer_particle->position(), (eng::Vec2{384, 600}));
  EXPECT_EQ(stage->cheer_particle->z_order(), 0);
}

}  // namespace
