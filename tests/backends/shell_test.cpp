// The desktop shell answers the host activity's methods: a toast naming what the phone would
// show, a Yes/No exit question that quits only on Yes, and false for anything unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "backends/sdl/console_trace.h"
#include "backends/sdl/desktop_shell.h"
#include "backends/sdl/parental_gate.h"
#include "backends/sdl/toasts.h"

namespace {

constexpr const char* kActivity = "org/glamberly/AppActivity";

// Who answers the parental gate: a grown-up picks the sum, a child another number, or the gate
// is dismissed.
enum class AtTheGate { grown_up, child, dismissed };

struct Shell {
  explicit Shell(sdl::DesktopShell::Answer answer = sdl::DesktopShell::Answer::no,
                 AtTheGate at_gate = AtTheGate::grown_up)
      : shell(
            toasts, [this] { ++quits; },
            [this, answer] {
              ++asked;
              return answer;
            },
            [this, at_gate](const sdl::GateQuestion& q) -> std::optional<int> {
              ++gates;
              switch (at_gate) {
                case AtTheGate::grown_up:
                  return q.answer;
                case AtTheGate::child:
                  return q.answer == q.choices[0] ? q.choices[1] : q.choices[0];
                case AtTheGate::dismissed:
                  break;
              }
              return std::nullopt;
            },
            /*gate_seed=*/7) {}
  bool call(const std::string& method, const std::string& signature = "()V") {
    return shell.call_static(kActivity, method, signature);
  }
  std::string last_toast() const {
    return toasts.shown().empty() ? "" : toasts.shown().back().text;
  }
  sdl::Toasts toasts;
  int quits = 0;
  int asked = 0;
  int gates = 0;
  sdl::DesktopShell shell;
};

// Every method of the shell's own table answers with one toast, its phrase or else its name;
// the phrases are the five things a phone would show.
TEST(DesktopShell, HostMethodsShowWhatThePhoneWouldShow) {
  std::set<std::string> phrases;
  for (const sdl::HostMethod& m : sdl::DesktopShell::host_methods()) {
    if (m.name == std::string("extiDialog")) continue;  // a question, not a toast (below)
    SCOPED_TRACE(m.name);
    Shell s;
    EXPECT_TRUE(s.call(m.name));
    EXPECT_EQ(s.last_toast(), m.toast ? m.toast : m.name);
    EXPECT_EQ(s.toasts.shown().size(), 1u);
    EXPECT_EQ(s.quits, 0);
    if (m.toast) phrases.insert(m.toast);
  }
  EXPECT_EQ(phrases, (std::set<std::string>{"Full-screen ad", "More games", "Rate us", "Share",
                                            "Video ad"}));
}

TEST(DesktopShell, LeavingTheGameNeedsAGrownUpAtTheGate) {
  struct Case {
    AtTheGate at_gate;
    bool shown;
  };
  const Case cases[] = {
      {AtTheGate::grown_up, true}, {AtTheGate::child, false}, {AtTheGate::dismissed, false}};
  for (const Case& c : cases) {
    for (const char* method : {"moreGames", "rateUs", "shareApp"}) {
      Shell s(sdl::DesktopShell::Answer::no, c.at_gate);
      EXPECT_TRUE(s.call(method)) << "the game's call is answered either way: " << method;
      EXPECT_EQ(s.gates, 1) << method;
      EXPECT_EQ(!s.toasts.shown().empty(), c.shown) << method;
    }
  }
  // Ads and the exit dialog stay inside the game: no gate.
  Shell s(sdl::DesktopShell::Answer::no, AtTheGate::dismissed);
  for (const char* method : {"showFullAd", "displayVideoAds", "extiDialog", "signIn"}) {
    s.call(method);
  }
  EXPECT_EQ(s.gates, 0);
}

TEST(ParentalGate, EveryQuestionIsASumInWordsWithItsAnswerOnceAmongFourChoices) {
  const std::map<std::string, int> words = {{"two", 2}, {"three", 3}, {"four", 4},  {"five", 5},
                                            {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
  std::set<std::string> texts;
  std::set<int> answer_places;
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    const sdl::GateQuestion q = sdl::make_gate_question(seed);
    char a[16] = {}, b[16] = {};
    ASSERT_EQ(std::sscanf(q.text.c_str(), "Grown-ups only: what is %15s plus %15[a-z]?", a, b), 2)
        << q.text;
    ASSERT_TRUE(words.count(a) && words.count(b)) << q.text;
    EXPECT_EQ(q.answer, words.at(a) + words.at(b)) << q.text;
    EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1) << q.text;
    EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), q.choices.size());
    for (int choice : q.choices) EXPECT_GT(choice, 0) << q.text;
    answer_places.insert(static_cast<int>(std::find(q.choices.begin(), q.choices.end(), q.answer) -
                                          q.choices.begin()));
    texts.insert(q.text);
  }
  EXPECT_EQ(answer_places.size(), 4u) << "the answer must not always sit in one place";
  EXPECT_GT(texts.size(), 40u) << "the questions must vary";
  EXPECT_EQ(sdl::make_gate_question(11).text, sdl::make_gate_question(11).text);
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

TEST(DesktopShell, WithoutADisplayTheGateStaysShut) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(sdl::ask_gate_with_message_box(nullptr, sdl::make_gate_question(3)), std::nullopt);
  sdl::Toasts toasts;
  sdl::DesktopShell shell(toasts, [] {});
  EXPECT_TRUE(shell.call_static(kActivity, "shareApp", "()V"));
  EXPECT_TRUE(toasts.shown().empty()) << "a gate that cannot be shown lets nothing through";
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
