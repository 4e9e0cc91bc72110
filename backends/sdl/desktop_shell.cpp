// The desktop shell's host methods; see desktop_shell.h.
#include "backends/sdl/desktop_shell.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <csignal>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <tuple>

#include "engine/runtime/engine.h"

namespace sdl {

namespace {

constexpr const char* kExitDialog = "extiDialog";
constexpr const char* kHostSignature = "()V";

constexpr HostMethod kHostMethods[] = {
    {"showFullAd", "Full-screen ad"},
    {"AppLovin_FullAd", "Full-screen ad"},
    {"showChartboost_FULLAD", "Full-screen ad"},
    {"moreGames", "More games"},
    {"rateUs", "Rate us"},
    {"shareApp", "Share"},
    {"displayVideoAds", "Video ad"},
    {"extiDialog", nullptr},
    {"hideAd", nullptr},
    {"showAd", nullptr},
    {"Prealod_fullad", nullptr},
    {"game_desc", nullptr},
    {"playphone_showLederBoard", nullptr},
    {"playphone_submitscore", nullptr},
    {"SHOW_SHARTBOOST_MOREAPP", nullptr},
    {"SHOW_SHARTBOOST_VIDEO_ADD", nullptr},
    {"SHOW_SHARTBOOST_REWARDED_VIDEO", nullptr},
    {"SHOW_ADCOLONY_REWARDED_VIDEO", nullptr},
    {"APPNEXT_VIDEO_AD", nullptr},
    {"LeaderBoard", nullptr},
    {"viewBoard", nullptr},
    {"shareTwitter", nullptr},
    {"ShareFb", nullptr},
    {"isSignedIn", nullptr},
    {"signIn", nullptr},
    {"signOut", nullptr},
    {"submitScore", nullptr},
    {"unlockAchievement", nullptr},
    {"incrementAchievement", nullptr},
    {"showAchievements", nullptr},
    {"showLeaderboards", nullptr},
    {"showLeaderboard", nullptr},
};

const HostMethod* find_method(std::string_view name) {
  for (const HostMethod& m : kHostMethods) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

void log_line(const std::string& line) {
  if (eng::Engine::exists()) {
    eng::engine().log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// ---- quit signals while a dialog is open -------------------------------------------------------

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
volatile std::sig_atomic_t dialog_open = 0;
volatile pid_t game_pid = 0;

// Ends the game by the signal it was sent: the default action runs once the handler returns.
extern "C" void end_game_now(int sig) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(sig, &default_action, nullptr);
  raise(sig);
}

// In a process forked while a dialog is open (the dialog's own): die when the game does. The
// game may have died already, before this ran.
extern "C" void die_with_the_game() {
#ifdef __linux__
  if (!dialog_open) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game_pid) _exit(1);
#endif
}

// SIGTERM and SIGINT end the process while it lives; the handlers before it come back after.
class QuitSignalsEndTheGame {
 public:
  QuitSignalsEndTheGame() {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, &die_with_the_game); });
    game_pid = getpid();
    struct sigaction end {};
    end.sa_handler = &end_game_now;
    sigemptyset(&end.sa_mask);
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
      sigaction(kQuitSignals[i], &end, &saved_[i]);
    }
    dialog_open = 1;
  }
  ~QuitSignalsEndTheGame() {
    dialog_open = 0;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
      sigaction(kQuitSignals[i], &saved_[i], nullptr);
    }
  }
  QuitSignalsEndTheGame(const QuitSignalsEndTheGame&) = delete;
  QuitSignalsEndTheGame& operator=(const QuitSignalsEndTheGame&) = delete;

 private:
  struct sigaction saved_[std::size(kQuitSignals)]{};
};

}  // namespace

int while_dialog_shows(const std::function<int()>& show) {
  QuitSignalsEndTheGame closing;
  return show();
}

DesktopShell::Answer ask_exit_with_message_box(SDL_Window* window) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window,  "Glamberly", "Exit Glamberly?",
                               SDL_arraysize(buttons),     buttons, nullptr};
  int pressed = -1;
  if (while_dialog_shows([&] { return SDL_ShowMessageBox(&box, &pressed); }) != 0) {
    return DesktopShell::Answer::unavailable;
  }
  return pressed == 1 ? DesktopShell::Answer::yes : DesktopShell::Answer::no;
}

std::optional<int> ask_gate_with_message_box(SDL_Window* window, const GateQuestion& question) {
  constexpr int kCancel = -1;
  std::string labels[std::tuple_size_v<decltype(question.choices)>];
  SDL_MessageBoxButtonData buttons[std::size(labels) + 1] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"}};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    labels[i] = std::to_string(question.choices[i]);
    buttons[i + 1] = {0, static_cast<int>(i), labels[i].c_str()};
  }
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_INFORMATION, window,  "Ask a grown-up", question.text.c_str(),
      SDL_arraysize(buttons),     buttons, nullptr};
  int pressed = kCancel;
  if (while_dialog_shows([&] { return SDL_ShowMessageBox(&box, &pressed); }) != 0 || pressed < 0) {
    return std::nullopt;
  }
  return question.choices[static_cast<std::size_t>(pressed)];
}

DesktopShell::DesktopShell(Toasts& toasts, std::function<void()> quit, ExitQuestion ask_exit,
                           GateAsk ask_gate, std::uint32_t gate_seed)
    : toasts_(toasts),
      quit_(std::move(quit)),
      ask_exit_(std::move(ask_exit)),
      ask_gate_(std::move(ask_gate)),
      gate_random_(gate_seed) {
  if (!ask_exit_) ask_exit_ = [] { return ask_exit_with_message_box(nullptr); };
  if (!ask_gate_) {
    ask_gate_ = [](const GateQuestion& q) { return ask_gate_with_message_box(nullptr, q); };
  }
}

std::string DesktopShell::toast_for(std::string_view method) {
  const HostMethod* m = find_method(method);
  if (!m || method == kExitDialog) return {};
  return m->toast ? m->toast : m->name;
}

std::span<const HostMethod> DesktopShell::host_methods() { return kHostMethods; }

bool DesktopShell::is_host_method(std::string_view method) {
  return find_method(method) != nullptr;
}

bool DesktopShell::call_static(const std::string& /*class_path*/, const std::string& method,
                               const std::string& signature) {
  if (signature != kHostSignature || !is_host_method(method)) return false;
  if (method == kExitDialog) {
    exit_dialog();
    return true;
  }
  if (needs_gate(method)) {
    // A failed or dismissed gate is the child's answer: the request is simply not shown.
    const GateQuestion question = make_gate_question(gate_random_());
    if (ask_gate_(question) != question.answer) return true;
  }
  toasts_.show(toast_for(method));
  return true;
}

void DesktopShell::exit_dialog() {
  SDL_ClearError();  // so a failure's reason is the dialog's own
  switch (ask_exit_()) {
    case Answer::yes:
      if (quit_) quit_();
      break;
    case Answer::no:
      break;
    case Answer::unavailable: {
      std::string line = "exit dialog could not be shown";
      if (const char* why = SDL_GetError(); why && *why) line += std::string(": ") + why;
      log_line(line);
      break;
    }
  }
}

}  // namespace sdl
