// Launch to the first drawn frame, in the process: the engine over the headless services with
// real fonts, the application's launch (view, music, flags, the main menu built), the first
// frame's vertex batches and their raster by the software renderer (which decodes every picture
// on first use). Timed on the wall clock, since the launch reads its files; the three parts are
// counters. The whole-process figure (exec to exit, peak memory) is bench/run.sh's.
#include <memory>

#include "app/game_application.h"
#include "backends/headless/headless.h"
#include "backends/sdl/sdl_renderer.h"
#include "backends/sdl/ttf_fonts.h"
#include "bench/bench.h"
#include "platform/replay/driver.h"

namespace bench {

namespace {

void first_frame(benchmark::State& state) {
  double launch = 0, batches = 0, raster = 0;
  for (auto _ : state) {
    play::reset_game_globals();
    const double start = wall_seconds();
    eng::Services services =
        eng::make_headless_services(replay::default_asset_dir(), std::make_unique<DroppedTrace>(),
                                    std::make_unique<sdl::TtfFonts>());
    services.random = eng::make_seeded_random(1);
    auto engine = std::make_unique<eng::Engine>(std::move(services));
    auto app = std::make_unique<GameApplication>();
    app->launched();
    const double launched = wall_seconds();
    eng::DrawList list;
    engine->loop().build_draw_list(list);
    const double built = wall_seconds();
    sdl::SoftwareRenderer software;
    software.draw(list, engine->textures());
    const double drawn = wall_seconds();
    state.SetIterationTime(drawn - start);
    launch += launched - start;
    batches += built - launched;
    raster += drawn - built;
    app.reset();
    engine.reset();
  }
  play::reset_game_globals();
  const double n = static_cast<double>(state.iterations());
  state.counters["launch_ms"] = launch * 1e3 / n;
  state.counters["draw_list_ms"] = batches * 1e3 / n;
  state.counters["raster_ms"] = raster * 1e3 / n;
}

}  // namespace

void register_launch_benchmarks() {
  benchmark::RegisterBenchmark("launch/first_frame", first_frame)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
