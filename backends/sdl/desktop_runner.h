// The desktop window and its loop: opens a resizable window with an accelerated renderer
// (software when there is none), turns the left mouse button into the single touch and Escape or
// Backspace into the Back key, minimising and restoring into the background and foreground
// notifications, and runs the frame loop at its interval in real time, drawing each frame and
// the toasts over it. Quits when the window closes or the exit dialog says Yes.
// Depends on: SDL2, the SDL backend (painter, renderers, audio, toasts, desktop shell, frame log)
// and the engine (its object, frame loop, preloader, application).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/desktop_shell.h"
#include "backends/sdl/toasts.h"
#include "engine/base/geometry.h"
#include "engine/runtime/preload.h"
#include "engine/services/image.h"
#include "engine/services/renderer.h"

namespace eng {
class Application;
}

namespace sdl {

class SdlAudio;

struct DesktopOptions {
  int width = 576;  // window size in screen units: the design aspect, 3/4 of it
  int height = 768;
  std::string title = "Glamberly";  // until the game's view gives its name
  std::string toast_font;           // TrueType file for the toasts; empty: a system font
  long max_frames = -1;             // stop after this many frames; -1: run until closed
  std::string frame_log;            // file for the frame log (frame_log.h); empty: none
  // The audio whose effect decodes the frame log counts (not owned); null: none counted.
  SdlAudio* audio = nullptr;
  // When the process started, for the frame log's cold-start line.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Decoding ahead is the engine's (Engine::preloader): the pictures and lines its preloader
// finished are collected and uploaded before a frame is drawn, for at most kUploadSliceSeconds a
// frame; in its idle mode jobs run after a frame, one at a time, while less than half the frame
// interval has gone.
// The most a frame spends uploading pictures decoded ahead (a single upload may overrun it).
inline constexpr double kUploadSliceSeconds = 0.003;

class DesktopRunner {
 public:
  DesktopRunner();
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // Opens the window and its renderer; false, with the reason in `error()`, without a display.
  bool open(const DesktopOptions& options = {});
  const std::string& error() const;
  // The drawable size in pixels (larger than the window size on a high-density screen).
  eng::Size pixels() const;
  const char* renderer_name() const;
  std::string window_title() const;

  Toasts& toasts();
  // The host of the desktop game: toasts in this window, the exit dialog over it, and Yes quits
  // this loop. The runner must outlive it.
  std::unique_ptr<DesktopShell> make_host();

  // Runs frames until the window closes, `request_quit` or `max_frames`, sleeping between them.
  // The engine must exist and the application must have launched. Returns the process exit
  // status.
  int run(eng::Application& app);
  // One pass of the loop, shared by `run` and the browser's per-frame function: handles the
  // queued window events, runs the frames that real time has made due (a few at most; a longer
  // backlog is dropped) and draws the last of them with the toasts over it. Returns false once
  // the game should end.
  bool frame(eng::Application& app);
  // Seconds until the next frame falls due, after `frame`.
  double until_next_frame() const;
  // The background and foreground notifications at once, for a platform that reports them
  // outside the event queue: a hidden page runs no more frames, so a queued notice would wait.
  void enter_background(eng::Application& app);
  void enter_foreground(eng::Application& app);
  void request_quit();
  long frames_run() const;
  const eng::Renderer& renderer() const;

  // Queue events as the window system would send them (smoke tests, automation). Positions
  // are in window coordinates.
  enum class Key { escape, backspace, back, other };
  void push_mouse_button(bool down, int x, int y);
  void push_mouse_motion(int x, int y);
  void push_key_release(Key key);
  void push_minimise();
  void push_restore();
  void push_resize(int width, int height);
  void push_close();

  // The last frame presented, read back from the window's renderer (straight-alpha RGBA).
  eng::Image read_pixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
