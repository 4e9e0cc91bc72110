// The desktop shell answers the host activity's methods: a toast naming what the phone would
// show, a Yes/No exit question that quits only on Yes, and false for anything unknown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/sdl/console_trace.h"
#include "backends/sdl/desktop_shell.h"
#include "backends/sdl/toasts.h"

namespace {

constexpr const char* kActivity = "org/glamberly/AppActivity";

struct Shell {
  explicit Shell(sdl::DesktopShell::Answer answer = sdl::DesktopShell::Answer::no)
      : shell(
            toasts, [this] { ++quits; },
            [this, answer] {
              ++asked;
              return answer;
            }) {}
  bool call(const std::string& method, const std::string& signature = "()V") {
    return shell.call_static(kActivity, method, signature);
  }
  std::string last_toast() const {
    return toasts.shown().empty() ? "" : toasts.shown().back().text;
  }
  sdl::Toasts toasts;
  int quits = 0;
  int asked = 0;
  sdl::DesktopShell shell;
};

TEST(DesktopShell, HostMethodsShowWhatThePhoneWouldShow) {
  struct Case {
    const char* method;
    const char* toast;
  };
  const Case cases[] = {
      {"showFullAd", "Full-screen ad"},
      {"AppLovin_FullAd", "Full-screen ad"},
      {"showChartboost_FULLAD", "Full-screen ad"},
      {"moreGames", "More games"},
      {"rateUs", "Rate us"},
      {"shareApp", "Share"},
      {"displayVideoAds", "Video ad"},
      {"signIn", "signIn"},
      {"hideAd", "hideAd"},
      {"showLeaderboard", "showLeaderboard"},
  };
  for (const Case& c : cases) {
    Shell s;
    EXPECT_TRUE(s.call(c.method)) << c.method;
    EXPECT_EQ(s.last_toast(), c.toast) << c.method;
    EXPECT_EQ(s.toasts.shown().size(), 1u);
    EXPECT_EQ(s.quits, 0);
  }
}

TEST(DesktopShell, UnknownMethodsAndSignaturesAreNotFound) {
  Shell s;
  for (const char* method : {"exitDialog", "showfullad", "", "launchMissiles"}) {
    EXPECT_FALSE(s.call(method)) << method;
  }
  EXPECT_FALSE(s.call("moreGames", "(I)V"));
  EXPECT_TRUE(s.toasts.shown().empty());
  EXPECT_EQ(s.asked, 0);
}

TEST(DesktopShell, ExitDialogQuitsOnlyOnYes) {
  using Answer = sdl::DesktopShell::Answer;
  struct Case {
    Answer answer;
    int quits;
  };
  for (const Case c : {Case{Answer::yes, 1}, Case{Answer::no, 0}, Case{Answer::unavailable, 0}}) {
    Shell s(c.answer);
    EXPECT_TRUE(s.call("extiDialog"));
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(s.quits, c.quits);
    EXPECT_TRUE(s.toasts.shown().empty()) << "the dialog is not a toast";
  }
}

TEST(DesktopShell, WithoutADisplayTheExitQuestionIsUnavailable) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(sdl::ask_exit_with_message_box(nullptr), sdl::DesktopShell::Answer::unavailable);
  // And the default shell then stays in the game.
  sdl::Toasts toasts;
  int quits = 0;
  sdl::DesktopShell shell(toasts, [&] { ++quits; });
  EXPECT_TRUE(shell.call_static(kActivity, "extiDialog", "()V"));
  EXPECT_EQ(quits, 0);
}

TEST(Toasts, ShowForTwoSecondsThenFadeOut) {
  sdl::Toasts toasts;
  toasts.show("Share");
  toasts.advance(1.9);
  ASSERT_EQ(toasts.shown().size(), 1u);
  EXPECT_EQ(toasts.shown().front().opacity(), 1.0f);
  toasts.advance(0.35);
  ASSERT_EQ(toasts.shown().size(), 1u);
  EXPECT_NEAR(toasts.shown().front().opacity(), 0.5f, 0.01f);
  toasts.advance(0.3);
  EXPECT_TRUE(toasts.shown().empty());
}

TEST(Toasts, ANewToastPushesOutTheOldestBeyondThree) {
  sdl::Toasts toasts;
  for (const char* t : {"a", "b", "c", "d"}) {
    toasts.show(t);
    toasts.advance(0.5);
  }
  ASSERT_EQ(toasts.shown().size(), 3u);
  EXPECT_EQ(toasts.shown().front().text, "b");
  toasts.advance(1.1);  // "b" has faded out, "c" and "d" have not
  ASSERT_EQ(toasts.shown().size(), 2u);
  EXPECT_EQ(toasts.shown().front().text, "c");
}

std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  return s;
}

TEST(ConsoleTrace, LogLinesGoToStandardOutputAndErrorsToStandardError) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out && err);
  sdl::ConsoleTrace trace(out, err);
  trace.event(3, "log", "x= 12.000000  y = 40.000000");
  trace.event(4, "error", "cannot read snow.plist");
  trace.event(4, "sfx", "click.mp3");
  trace.event(5, "bridge", "moreGames");
  EXPECT_EQ(read_all(out), "x= 12.000000  y = 40.000000\n");
  EXPECT_EQ(read_all(err), "error: cannot read snow.plist\n");
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
