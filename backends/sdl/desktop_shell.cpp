// The desktop shell's host methods; see desktop_shell.h.
#include "backends/sdl/desktop_shell.h"

#include <SDL.h>

#include <cstdio>

#include "engine/runtime/engine.h"

namespace sdl {

namespace {

constexpr const char* kExitDialog = "extiDialog";
constexpr const char* kHostSignature = "()V";

// The host activity's methods and the toast each shows; a null toast shows the method's name
// (methods the game never calls, kept so that a call to one finds it).
struct HostMethod {
  const char* name;
  const char* toast;
};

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

}  // namespace

DesktopShell::Answer ask_exit_with_message_box(SDL_Window* window) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window,  "Glamberly", "Exit Glamberly?",
                               SDL_arraysize(buttons),     buttons, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return DesktopShell::Answer::unavailable;
  return pressed == 1 ? DesktopShell::Answer::yes : DesktopShell::Answer::no;
}

DesktopShell::DesktopShell(Toasts& toasts, std::function<void()> quit, ExitQuestion ask_exit)
    : toasts_(toasts), quit_(std::move(quit)), ask_exit_(std::move(ask_exit)) {
  if (!ask_exit_) ask_exit_ = [] { return ask_exit_with_message_box(nullptr); };
}

std::string DesktopShell::toast_for(std::string_view method) {
  const HostMethod* m = find_method(method);
  if (!m || method == kExitDialog) return {};
  return m->toast ? m->toast : m->name;
}

bool DesktopShell::is_host_method(std::string_view method) {
  return find_method(method) != nullptr;
}

bool DesktopShell::call_static(const std::string& /*class_path*/, const std::string& method,
                               const std::string& signature) {
  if (signature != kHostSignature || !is_host_method(method)) return false;
  if (method == kExitDialog) {
    exit_dialog();
  } else {
    toasts_.show(toast_for(method));
  }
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
