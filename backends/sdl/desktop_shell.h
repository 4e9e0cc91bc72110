// The desktop shell: the host activity's static methods, as the desktop game answers them.
// Each known method shows a toast naming what the phone would show ("Full-screen ad",
// "More games", ...); the exit dialog asks a real Yes/No question and quits on Yes. More games,
// Rate us and Share ask the parental gate first and show their toast only when it is passed.
// SIGTERM and SIGINT close the game at any moment, a message box open or not.
// Depends on: engine/services/host.h, the toasts and the parental gate; desktop_shell.cpp on SDL2
// (the Yes/No box), POSIX signals and the engine object.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "backends/sdl/parental_gate.h"
#include "backends/sdl/toasts.h"
#include "engine/services/host.h"

struct SDL_Window;

namespace sdl {

// A host activity's method and the toast it shows; a null toast shows the method's name
// (methods the game never calls, kept so that a call to one finds it).
struct HostMethod {
  const char* name;
  const char* toast;
};

class DesktopShell : public eng::HostCalls {
 public:
  enum class Answer { yes, no, unavailable };
  // Asks "Exit Glamberly?"; `unavailable` when no dialog can be shown (no display).
  using ExitQuestion = std::function<Answer()>;
  // Shows the gate's question; the number picked, or nothing when it was dismissed or could not
  // be shown.
  using GateAsk = std::function<std::optional<int>(const GateQuestion&)>;

  // `quit` ends the game; `ask_exit` and `ask_gate` default to SDL message boxes with no parent
  // window. Each gate question is drawn from a random source seeded with `gate_seed`.
  DesktopShell(Toasts& toasts, std::function<void()> quit, ExitQuestion ask_exit = {},
               GateAsk ask_gate = {}, std::uint32_t gate_seed = std::random_device{}());

  // Any class path is the host activity here; the method must be a known host method with the
  // signature "()V".
  bool call_static(const std::string& class_path, const std::string& method,
                   const std::string& signature) override;

  // The toast a host method shows, or empty for the exit dialog and for unknown methods.
  static std::string toast_for(std::string_view method);
  static bool is_host_method(std::string_view method);
  // Every method the host activity has, the exit dialog among them.
  static std::span<const HostMethod> host_methods();

 private:
  void exit_dialog();

  Toasts& toasts_;
  std::function<void()> quit_;
  ExitQuestion ask_exit_;
  GateAsk ask_gate_;
  std::mt19937 gate_random_;
};

// Runs `show`, a dialog that holds the frame loop until it is answered, and returns its result.
// SDL answers SIGTERM and SIGINT by queueing a quit event, which a held loop never reads; while
// `show` runs, either signal ends the process at once, by that signal, and a process the dialog
// runs in (SDL's X11 message box forks one and waits for it) is killed with the game.
int while_dialog_shows(const std::function<int()>& show);

// The Yes/No exit question as an SDL message box over `window` (may be null).
DesktopShell::Answer ask_exit_with_message_box(SDL_Window* window);
// The gate's question as an SDL message box over `window` (may be null): a button a choice and
// Cancel.
std::optional<int> ask_gate_with_message_box(SDL_Window* window, const GateQuestion& question);

}  // namespace sdl
