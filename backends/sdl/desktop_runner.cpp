// The desktop window and loop; see desktop_runner.h.
#include "backends/sdl/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "backends/sdl/frame_log.h"
#include "backends/sdl/painter.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sdl/toast_painter.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"

namespace sdl {

namespace {

constexpr int kMaxStepsPerIteration = 4;  // catch up at most this many frames, then drop time
constexpr double kMaxElapsed = 0.25;      // a stall (a modal dialog, a debugger) counts this much
constexpr int kQuietFramesAtScene = 3;    // a new scene's first frames, with no idle decoding

// SDL keys that the game knows; every other key is the engine's `other`.
struct KeyMapping {
  SDL_Keycode sdl;
  int key;
};
constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, eng::keys::back},
    {SDLK_BACKSPACE, eng::keys::back},
    {SDLK_AC_BACK, eng::keys::back},
};

int key_code_for(SDL_Keycode sdl_key) {
  for (const KeyMapping& m : kKeys) {
    if (m.sdl == sdl_key) return m.key;
  }
  return eng::keys::other;
}

// The game's frame interval, or 1/60 s until it sets one.
double frame_interval() {
  const float interval = eng::engine().loop().interval();
  return interval > 0 ? interval : 1.0 / 60;
}

}  // namespace

struct DesktopRunner::Impl {
  DesktopOptions options;
  std::string error;
  bool video = false;
  // Destroyed in reverse: toasts' and frame textures, then the renderer, then the window.
  WindowPtr window;
  RendererPtr sdl_renderer;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<ToastPainter> toast_painter;
  Toasts toasts;

  bool quit = false;
  bool started = false;  // the first pass syncs the view and starts the clock
  bool backgrounded = false;
  Uint64 last_pass = 0;
  double pending = 0;  // real time not yet run as frames
  bool touch_down = false;
  eng::Vec2 last_touch;
  long frames = 0;
  eng::DrawList list;
  std::string title;
  FrameLog frame_log;
  std::chrono::steady_clock::time_point renderer_ready;
  bool presented = false;  // a frame has been presented
  Uint64 last_present = 0;
  const eng::Scene* seen_scene = nullptr;  // the running scene the last pass saw
  int idle_decodes = 0;                    // the preloader's jobs since the last frame line
  double idle_decode_ms = 0;
  int quiet_frames = 0;  // frames left in which the preloader decodes nothing in idle time

  static double ms_since(Uint64 start) {
    return 1e3 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  // A new scene runs: its first frame starts a new stretch of the frame log.
  void notice_scene() {
    const eng::Scene* scene = eng::engine().loop().running_scene();
    if (!scene || scene == seen_scene) return;
    seen_scene = scene;
    frame_log.scene(eng::engine().loop().frame(), eng::scene_name(*scene));
    quiet_frames = kQuietFramesAtScene;
  }

  // Without a worker, the preloader decodes in the time left over while less than half the
  // frame interval has gone: sounds, lines and file reads as many as fit, but at most one
  // picture a frame (a large one alone can take several frames' time), and nothing in the frame
  // that builds a new scene nor in the two after it that first draw it.
  void decode_idle(Uint64 pass_start, double interval) {
    eng::Preloader* preloader = eng::engine().preloader();
    if (!preloader || preloader->mode() != eng::Preloader::Mode::idle) return;
    if (quiet_frames > 0) {
      --quiet_frames;
      return;
    }
    const Uint64 idle_start = SDL_GetPerformanceCounter();
    bool picture = false;
    while (ms_since(pass_start) < 1e3 * interval / 2) {
      const auto kind = preloader->next_kind();
      if (!kind || (picture && *kind == eng::PreloadJob::Kind::picture)) break;
      picture = picture || *kind == eng::PreloadJob::Kind::picture;
      if (!preloader->work_one()) break;
      ++idle_decodes;
    }
    idle_decode_ms += ms_since(idle_start);
  }

  const char* renderer_name() const {
    SDL_RendererInfo info{};
    return sdl_renderer && SDL_GetRendererInfo(sdl_renderer.get(), &info) == 0 ? info.name : "";
  }

  // Draws and presents the frame, with its line in the frame log; `pass_start` is when this
  // pass of the loop began.
  void present_frame(FrameRecord& record, Uint64 pass_start) {
    eng::TextureCache& textures = eng::engine().textures();
    Painter& painter = renderer->painter();
    if (eng::Preloader* preloader = eng::engine().preloader()) {
      preloader->collect(textures);  // paint uploads a slice
    }
    Uint64 start = SDL_GetPerformanceCounter();
    eng::engine().loop().build_draw_list(list);
    record.draw_list_ms = ms_since(start);
    start = SDL_GetPerformanceCounter();
    renderer->paint(list, textures);
    toast_painter->draw(toasts);
    record.paint_ms = ms_since(start);
    start = SDL_GetPerformanceCounter();
    renderer->present();
    record.present_ms = ms_since(start);
    record.draw_calls = renderer->last_draw_calls();

    const Uint64 now = SDL_GetPerformanceCounter();
    record.interval_ms = presented ? 1e3 * static_cast<double>(now - last_present) /
                                         static_cast<double>(SDL_GetPerformanceFrequency())
                                   : 0;
    last_present = now;
    const Painter::Work work = painter.take_work();
    record.uploads = work.uploads;
    record.upload_ms = work.upload_seconds * 1e3;
    record.decodes = work.decodes;
    record.decode_ms = work.decode_seconds * 1e3;
    if (options.audio) {
      const SdlAudio::DecodeWork sound = options.audio->take_decode_work();
      record.sound_decodes = sound.decodes;
      record.sound_decode_ms = sound.seconds * 1e3;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    record.textures_mib = static_cast<double>(painter.resident_bytes()) / kMiB;
    const eng::TextureCache::Held held = textures.held_bytes();
    record.held_pixels_mib = static_cast<double>(held.pixels) / kMiB;
    record.held_bytes_mib = static_cast<double>(held.bytes) / kMiB;
    record.frame = eng::engine().loop().frame();
    record.work_ms = ms_since(pass_start);
    record.idle_decodes = std::exchange(idle_decodes, 0);
    record.idle_decode_ms = std::exchange(idle_decode_ms, 0);
    if (!presented) {
      presented = true;
      using ms = std::chrono::duration<double, std::milli>;
      const auto first = std::chrono::steady_clock::now();
      frame_log.launch(ms(renderer_ready - options.started).count(),
                       ms(first - renderer_ready).count(), renderer_name());
    }
    frame_log.frame(record);
  }

  ~Impl() {
    toast_painter.reset();
    renderer.reset();
    sdl_renderer.reset();
    window.reset();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window coordinates -> drawable pixels (they differ on high-density screens).
  eng::Vec2 to_pixels(int x, int y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(sdl_renderer.get(), &pw, &ph);
    const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
    return {x * sx, y * sy};
  }

  eng::Size pixels() const {
    int w = 0, h = 0;
    if (sdl_renderer) SDL_GetRendererOutputSize(sdl_renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  void sync_size() {
    const eng::Size size = pixels();
    if (size.width <= 0 || size.height <= 0) return;
    eng::engine().set_window_pixels(size);  // the view's frame follows
  }

  void sync_title() {
    eng::View* view = eng::engine().loop().view();
    if (view && !view->name().empty() && view->name() != title) {
      title = view->name();
      SDL_SetWindowTitle(window.get(), title.c_str());
    }
  }

  void touch(eng::EventDispatcher::Phase phase, eng::Vec2 at) {
    last_touch = at;
    eng::engine().loop().queue_touch(phase, at);
  }

  // A touch must not stay down when the window loses the mouse.
  void lift_touch() {
    if (!touch_down) return;
    touch_down = false;
    touch(eng::EventDispatcher::Phase::ended, last_touch);
  }

  void background(eng::Application& app) {
    lift_touch();
    if (backgrounded) return;
    backgrounded = true;
    app.entered_background();
  }

  void foreground(eng::Application& app) {
    if (!backgrounded) return;
    backgrounded = false;
    app.entering_foreground();
  }

  void handle(const SDL_Event& e, eng::Application& app) {
    using Phase = eng::EventDispatcher::Phase;
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !touch_down) {
          touch_down = true;
          touch(Phase::began, to_pixels(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (touch_down) touch(Phase::moved, to_pixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && touch_down) {
          touch_down = false;
          touch(Phase::ended, to_pixels(e.button.x, e.button.y));
        }
        break;
      case SDL_KEYUP:
        eng::engine().loop().queue_key_release(key_code_for(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            background(app);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            foreground(app);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            sync_size();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            lift_touch();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  void draw_frame(bool present) {
    eng::engine().loop().build_draw_list(list);
    renderer->paint(list, eng::engine().textures());
    toast_painter->draw(toasts);
    if (present) renderer->present();
  }

  void push_window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(window.get());
    SDL_PushEvent(&e);
  }
};

DesktopRunner::DesktopRunner() : impl_(std::make_unique<Impl>()) {}

DesktopRunner::~DesktopRunner() = default;

bool DesktopRunner::open(const DesktopOptions& options) {
  Impl& d = *impl_;
  d.options = options;
  if (!d.video) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      d.error = std::string("no video: ") + SDL_GetError();
      return false;
    }
    d.video = true;
  }
  d.title = options.title;
  d.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                                  std::max(1, options.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!d.window) {
    d.error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  d.sdl_renderer.reset(SDL_CreateRenderer(d.window.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!d.sdl_renderer) {
    d.sdl_renderer.reset(SDL_CreateRenderer(d.window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!d.sdl_renderer) {
    d.error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  d.renderer = std::make_unique<SdlRenderer>(d.sdl_renderer.get());
  d.renderer_ready = std::chrono::steady_clock::now();
  d.renderer->painter().set_upload_slice(kUploadSliceSeconds);
  d.renderer->painter().warm_up();
  if (!options.frame_log.empty() && !d.frame_log.open(options.frame_log)) {
    d.error = "cannot write the frame log " + options.frame_log;
    return false;
  }
  d.toast_painter = std::make_unique<ToastPainter>(d.sdl_renderer.get(), options.toast_font);
  return true;
}

const std::string& DesktopRunner::error() const { return impl_->error; }

eng::Size DesktopRunner::pixels() const { return impl_->pixels(); }

std::string DesktopRunner::window_title() const {
  return impl_->window ? SDL_GetWindowTitle(impl_->window.get()) : "";
}

const char* DesktopRunner::renderer_name() const { return impl_->renderer_name(); }

Toasts& DesktopRunner::toasts() { return impl_->toasts; }

std::unique_ptr<DesktopShell> DesktopRunner::make_host() {
  Impl* d = impl_.get();
  return std::make_unique<DesktopShell>(
      d->toasts, [d] { d->quit = true; },
      [d] { return ask_exit_with_message_box(d->window.get()); },
      [d](const GateQuestion& q) { return ask_gate_with_message_box(d->window.get(), q); });
}

void DesktopRunner::request_quit() { impl_->quit = true; }

long DesktopRunner::frames_run() const { return impl_->frames; }

const eng::Renderer& DesktopRunner::renderer() const { return *impl_->renderer; }

int DesktopRunner::run(eng::Application& app) {
  Impl& d = *impl_;
  if (!d.renderer) return 1;
  while (frame(app)) {
    // Minimised there is nothing to draw: sleep until the window system says something.
    if (d.backgrounded) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    const double wait = until_next_frame();
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  return 0;
}

bool DesktopRunner::frame(eng::Application& app) {
  Impl& d = *impl_;
  if (!d.renderer || d.quit) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (!d.started) {
    d.started = true;
    d.last_pass = now;
    d.pending = frame_interval();  // the first frame runs at once, not an interval later
    d.sync_size();
    d.sync_title();
    d.notice_scene();
  }
  SDL_Event e;
  while (!d.quit && SDL_PollEvent(&e)) d.handle(e, app);
  if (d.quit) return false;

  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed = std::min(kMaxElapsed, (now - d.last_pass) / ticks_per_second);
  d.last_pass = now;
  d.pending += elapsed;
  d.toasts.advance(elapsed);

  const double interval = frame_interval();
  int steps = 0;
  FrameRecord record;
  const Uint64 update_start = SDL_GetPerformanceCounter();
  while (d.pending >= interval && steps < kMaxStepsPerIteration && !d.quit) {
    d.pending -= interval;
    ++steps;
    if (eng::engine().loop().step()) ++d.frames;
    if (d.options.max_frames >= 0 && d.frames >= d.options.max_frames) d.quit = true;
  }
  record.update_ms = Impl::ms_since(update_start);
  record.steps = steps;
  if (d.pending >= interval) d.pending = 0;  // too far behind: drop the backlog, do not spiral
  if (steps > 0) {
    d.sync_title();
    d.notice_scene();
    if (eng::engine().loop().animating()) d.present_frame(record, now);
    d.decode_idle(now, interval);
  }
  return !d.quit;
}

double DesktopRunner::until_next_frame() const { return frame_interval() - impl_->pending; }

void DesktopRunner::enter_background(eng::Application& app) { impl_->background(app); }

void DesktopRunner::enter_foreground(eng::Application& app) { impl_->foreground(app); }

eng::Image DesktopRunner::read_pixels() const {
  Impl& d = *impl_;
  if (!d.renderer || !eng::Engine::exists()) return {};
  // Draw the frame again rather than trust what a back buffer holds after a present.
  d.draw_frame(/*present=*/false);
  const eng::Size size = d.pixels();
  eng::Image image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  if (SDL_RenderReadPixels(d.sdl_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           image.width * 4) != 0) {
    return {};
  }
  return image;
}

void DesktopRunner::push_mouse_button(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(impl_->window.get());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void DesktopRunner::push_mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(impl_->window.get());
  e.motion.state = impl_->touch_down ? SDL_BUTTON_LMASK : 0;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void DesktopRunner::push_key_release(Key key) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(impl_->window.get());
  e.key.state = SDL_RELEASED;
  e.key.keysym.sym = key == Key::escape      ? SDLK_ESCAPE
                     : key == Key::backspace ? SDLK_BACKSPACE
                     : key == Key::back      ? SDLK_AC_BACK
                                             : SDLK_a;
  SDL_PushEvent(&e);
}

void DesktopRunner::push_minimise() { impl_->push_window_event(SDL_WINDOWEVENT_MINIMIZED); }

void DesktopRunner::push_restore() { impl_->push_window_event(SDL_WINDOWEVENT_RESTORED); }

void DesktopRunner::push_resize(int width, int height) {
  SDL_SetWindowSize(impl_->window.get(), width, height);
}

void DesktopRunner::push_close() { impl_->push_window_event(SDL_WINDOWEVENT_CLOSE); }

}  // namespace sdl
