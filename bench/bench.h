// Shared pieces of the benchmarks: the six screens and their factories, a launched game settled
// on one of them, an engine with cold caches, clocks, and a frame window that times frames one
// by one (their mean and their worst).
// Depends on the game, the headless backend and the test fixture's game driver.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/layer.h"
#include "tests/support/game_fixture.h"

namespace bench {

// Seconds of CPU time used by this thread (what one frame costs, whatever else the machine does).
double cpu_seconds();
// Seconds on the monotonic wall clock (for work that waits on files, such as a cold launch).
double wall_seconds();

struct ScreenEntry {
  const char* name;  // the screen's class
  std::unique_ptr<eng::Scene> (*make_scene)();
  const char* arrives_from;  // the screen that leads here in the game
};
// The six screens, menus first.
const std::vector<ScreenEntry>& screens();
const ScreenEntry& screen(const std::string& name);

// A game launched on the headless engine (seeded), switched to `entry`'s screen and left running
// for `settle_seconds`, so slide-ins have ended and the snow has filled the screen.
std::unique_ptr<play::Game> game_on(const ScreenEntry& entry, double settle_seconds = 5);

// A trace sink that keeps nothing (a benchmark's millions of frames would fill memory).
class DroppedTrace : public eng::TraceSink {
 public:
  void event(long, std::string_view, std::string_view) override {}
};

// An engine as the launch leaves it (view, design resolution, launch flags) but with nothing
// built yet: its texture cache and fonts are cold. Trace events are dropped.
class ColdEngine {
 public:
  ColdEngine();
  ~ColdEngine();
  eng::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
};

// Times frames (or any step) one by one on the thread's CPU clock.
class FrameWindow {
 public:
  template <class F>
  void time(F&& step) {
    const double start = cpu_seconds();
    step();
    const double spent = cpu_seconds() - start;
    total_ += spent;
    if (spent > worst_) worst_ = spent;
    ++frames_;
  }
  int frames() const { return frames_; }
  double mean() const { return frames_ ? total_ / frames_ : 0; }
  double worst() const { return worst_; }

 private:
  double total_ = 0;
  double worst_ = 0;
  int frames_ = 0;
};

// Reports the windows of a windowed benchmark: each window's mean frame is its iteration's time;
// after the loop, `finish` adds the worst frame of all windows and their mean length as counters.
class WindowReport {
 public:
  void add(benchmark::State& state, const FrameWindow& window);
  void finish(benchmark::State& state) const;

 private:
  double worst_ = 0;
  long frames_ = 0;
  int windows_ = 0;
};

// Registers `fn` under `name` for manual timing with a fixed number of iterations (each one
// sets up its own scene outside the timed part, so the library must not pick the count).
void register_windowed(const std::string& name, std::function<void(benchmark::State&)> fn,
                       int iterations);

// The registration functions of each benchmark file, called once by main.
void register_screen_benchmarks();
void register_activity_benchmarks();
void register_launch_benchmarks();

}  // namespace bench
