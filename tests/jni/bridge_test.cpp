// The game's bridge to the host activity over JNI, against a real Java VM: every bridge method
// reaches its host method, the engine traces it, the bridge writes its line; a missing activity
// costs only the call. Also the Android glue's start-up hook and host calls, built for the desktop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/admob_helper.h"
#include "app/game_application.h"
#include "backends/jni/jni_host.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "platform/android/android_glue.h"
#include "tests/jni/java_vm.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using jni_test::kHostClass;

class RecordingTrace : public eng::TraceSink {
 public:
  explicit RecordingTrace(std::vector<std::string>* lines) : lines_(lines) {}
  void event(long /*frame*/, std::string_view kind, std::string_view text) override {
    lines_->push_back(std::string(kind) + " " + std::string(text));
  }

 private:
  std::vector<std::string>* lines_;
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(jni_test::vm(), nullptr);
    jni_test::take_host_calls();
    jni_test::take_vm_warnings();
    AppActivityClassName = kHostClass;
  }
  void TearDown() override {
    EXPECT_FALSE(jni_test::env()->ExceptionCheck()) << "a Java exception was left pending";
    jni_test::env()->ExceptionClear();
    EXPECT_EQ(jni_test::take_vm_warnings(), "");
    engine_.reset();
    AppActivityClassName = saved_class_;
  }

  void start_engine(std::unique_ptr<eng::HostCalls> host) {
    eng::Services services;
    services.host = std::move(host);
    services.trace = std::make_unique<RecordingTrace>(&trace);
    engine_ = std::make_unique<eng::Engine>(std::move(services));
  }

  std::vector<std::string> take_trace() { return std::exchange(trace, {}); }

  std::vector<std::string> trace;

 private:
  const char* saved_class_ = AppActivityClassName;
  std::unique_ptr<eng::Engine> engine_;
};

struct BridgeMethod {
  void (*call)();
  const char* host_method;
  const char* log_line;  // nullptr: the method writes none
};

constexpr BridgeMethod kBridge[] = {
    {&AdmobHelper::moreGames, "moreGames", nullptr},
    {&AdmobHelper::rateUs, "rateUs", nullptr},
    {&AdmobHelper::shareApp, "shareApp", nullptr},
    {&AdmobHelper::exitDialog, "extiDialog", nullptr},
    {&AdmobHelper::showVideo, "displayVideoAds", "showVideo"},
    {&AdmobHelper::showAdFullScreen, "showFullAd", "Android full screen called"},
    {&AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "AppLovin_FullAd CALLED"},
    {&AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED"},
    {&AdmobHelper::hideAd, "hideAd", nullptr},
    {&AdmobHelper::showAd, "showAd", nullptr},
    {&AdmobHelper::Prealod_fullad, "Prealod_fullad", nullptr},
    {&AdmobHelper::game_desc, "game_desc", nullptr},
    {&AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard", nullptr},
    {&AdmobHelper::playphone_submitscore, "playphone_submitscore", nullptr},
    {&AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "SHOW_SHARTBOOST_MOREAPP", nullptr},
    {&AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "SHOW_SHARTBOOST_VIDEO_ADD", nullptr},
    {&AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO, "SHOW_SHARTBOOST_REWARDED_VIDEO", nullptr},
    {&AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "SHOW_ADCOLONY_REWARDED_VIDEO", nullptr},
    {&AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", nullptr},
    {&AdmobHelper::LeaderBoard, "LeaderBoard", nullptr},
    {&AdmobHelper::viewBoard, "viewBoard", nullptr},
    {&AdmobHelper::shareTwitter, "shareTwitter", nullptr},
    {&AdmobHelper::ShareFb, "ShareFb", nullptr},
    {&AdmobHelper::isSignedIn, "isSignedIn", nullptr},
    {&AdmobHelper::signIn, "signIn", nullptr},
    {&AdmobHelper::signOut, "signOut", nullptr},
    {&AdmobHelper::submitScore, "submitScore", nullptr},
    {&AdmobHelper::unlockAchievement, "unlockAchievement", nullptr},
    {&AdmobHelper::incrementAchievement, "incrementAchievement", nullptr},
    {&AdmobHelper::showAchievements, "showAchievements", nullptr},
    {&AdmobHelper::showLeaderboards, "showLeaderboards", nullptr},
    {&AdmobHelper::showLeaderboard, "showLeaderboard", nullptr},
};

std::vector<std::string> expected_trace(const BridgeMethod& m, bool reached) {
  std::vector<std::string> lines;
  if (reached) lines.push_back(std::string("bridge ") + m.host_method);
  if (m.log_line != nullptr) lines.push_back(std::string("log ") + m.log_line);
  return lines;
}

TEST_F(BridgeTest, EveryBridgeMethodReachesItsHostMethodAndWritesItsLine) {
  start_engine(std::make_unique<eng::JniHost>(jni_test::vm()));
  for (const BridgeMethod& m : kBridge) {
    SCOPED_TRACE(m.host_method);
    m.call();
    EXPECT_EQ(jni_test::take_host_calls(), m.host_method);
    EXPECT_EQ(take_trace(), expected_trace(m, true));
  }
}

TEST_F(BridgeTest, WithoutTheActivityClassEachMethodStillWritesItsLineAndNothingElse) {
  start_engine(std::make_unique<eng::JniHost>(jni_test::vm()));
  AppActivityClassName = "glamberly/test/NoSuchActivity";
  for (const BridgeMethod& m : kBridge) {
    SCOPED_TRACE(m.host_method);
    m.call();
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_EQ(take_trace(), expected_trace(m, false));
  }
  // The activity is there again: the next press goes through.
  AppActivityClassName = kHostClass;
  AdmobHelper::moreGames();
  EXPECT_EQ(jni_test::take_host_calls(), "moreGames");
}

// The glue, as the Android library would run it: the VM recorded at load, the application made
// once by the start-up hook, and host calls whose survived faults land in the engine's trace.
TEST_F(BridgeTest, TheStartUpHookMakesOneApplicationAndTheGlueReachesTheHost) {
  EXPECT_EQ(JNI_OnLoad(jni_test::vm(), nullptr), JNI_VERSION_1_6);
  ASSERT_EQ(eng::Application::current(), nullptr);
  glamberly_start_up(jni_test::env());
  eng::Application* app = eng::Application::current();
  EXPECT_NE(dynamic_cast<GameApplication*>(app), nullptr);
  glamberly_start_up(jni_test::env());
  EXPECT_EQ(eng::Application::current(), app);

  start_engine(android_host_calls());
  AdmobHelper::exitDialog();
  EXPECT_EQ(jni_test::take_host_calls(), "extiDialog");
  EXPECT_EQ(take_trace(), std::vector<std::string>{"bridge extiDialog"});

  eng::engine().call_host(kHostClass, "throwing", "()V");
  EXPECT_EQ(jni_test::take_host_calls(), "throwing");
  const std::vector<std::string> lines = take_trace();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("error ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("java.lang.IllegalStateException: the host failed"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1], "bridge throwing");
}

}  // namespace
