// Shared pieces of the benchmarks; see bench.h.
#include "bench/bench.h"

#include <time.h>

#include <stdexcept>

#include "app/launch_flags.h"
#include "app/screen.h"
#include "backends/headless/headless.h"
#include "backends/sdl/ttf_fonts.h"
#include "dressup/Dressup_playarea.h"
#include "makeup/makeover_screen_playarea.h"
#include "menus/Description_screen.h"
#include "menus/HelloWorld.h"
#include "menus/level_screen.h"
#include "platform/replay/driver.h"
#include "spa/spa_screen_playarea.h"

namespace bench {

namespace {

// Gives the benchmarks their clocks, their starting states and their reporting. A benchmark starts
// either from a running game already settled on a chosen screen or from a bare engine with launch
// settings and no scene. Timed windows then go to a report once per iteration, and its totals
// become counters after the loop. Both clocks share this helper, which joins whole seconds and
// nanoseconds: 2 s and 500000000 ns give 2.5.
double clock_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double cpu_seconds() { return clock_seconds(CLOCK_THREAD_CPUTIME_ID); }
double wall_seconds() { return clock_seconds(CLOCK_MONOTONIC); }

const std::vector<ScreenEntry>& screens() {
  static const std::vector<ScreenEntry> all = {
      {"HelloWorld", &make_screen_scene<HelloWorld>, "Description_screen"},
      {"Description_screen", &make_screen_scene<Description_screen>, "HelloWorld"},
      {"level_screen", &make_screen_scene<level_screen>, "HelloWorld"},
      {"spa_screen_playarea", &make_screen_scene<spa_screen_playarea>, "level_screen"},
      {"makeover_screen_playarea", &make_screen_scene<makeover_screen_playarea>, "level_screen"},
      {"Dressup_playarea", &make_screen_scene<Dressup_playarea>, "level_screen"},
  };
  return all;
}

const ScreenEntry& screen(const std::string& name) {
  for (const ScreenEntry& s : screens())
    if (name == s.name) return s;
  throw std::invalid_argument("no screen " + name);
}

std::unique_ptr<play::Game> game_on(const ScreenEntry& entry, double settle_seconds) {
  auto game = std::make_unique<play::Game>();
  game->engine().loop().switch_to(entry.make_scene());
  game->frames(1);
  game->wait(settle_seconds);
  // Checked after settling, so a benchmark stops here rather than time the wrong screen.
  if (game->screen() != entry.name)
    throw std::runtime_error(std::string("could not open ") + entry.name);
  return game;
}

ColdEngine::ColdEngine() {
  play::reset_game_globals();
  eng::Services services =
      eng::make_headless_services(replay::default_asset_dir(), std::make_unique<DroppedTrace>(),
                                  std::make_unique<sdl::TtfFonts>());
  // A fixed seed gives every run the same random sequence; it has to be set before the services
  // are moved into the engine.
  services.random = eng::make_seeded_random(1);
  engine_ = std::make_unique<eng::Engine>(std::move(services));
  // What the launch sets before it builds the first screen.
  auto view = std::make_unique<eng::View>("Glamberly", engine_->window_pixels());
  view->set_design_resolution({768, 1024}, eng::View::Policy::exact_fit);
  engine_->loop().set_view(std::move(view));
  engine_->loop().set_interval(1.0f / 60);
  // These flags outlive the engine, which is why the globals are reset both before construction
  // and in the destructor.
  isiphone5 = true;
  i5_height = 60;
}

ColdEngine::~ColdEngine() { play::reset_game_globals(); }

void WindowReport::add(benchmark::State& state, const FrameWindow& window) {
  // Manual timing takes its figure from here, so set-up inside the iteration stays out of the
  // result.
  state.SetIterationTime(window.mean());
  if (window.worst() > worst_) worst_ = window.worst();
  frames_ += window.frames();
  ++windows_;
}

void WindowReport::finish(benchmark::State& state) const {
  state.counters["worst_ms"] = worst_ * 1e3;
  // Mean frames per window: 360 frames over 3 windows give 120, and no windows give 0 instead of a
  // division by zero.
  state.counters["frames"] = windows_ ? static_cast<double>(frames_) / windows_ : 0;
}

void register_windowed(const std::string& name, std::function<void(benchmark::State&)> fn,
                       int iterations) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(fn))
      ->UseManualTime()
      ->Iterations(iterations)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
