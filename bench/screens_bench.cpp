// Per-screen benchmarks, for each of the six screens as it stands once built and settled:
// - update/S: one frame's update (input dispatch, timers, actions, particles), no drawing;
// - draw_list/S: building the frame's vertex batches (FrameLoop::build_draw_list), with the
//   batches, triangles, draw calls and nodes of the frame as counters;
// - shot/S: the whole list rasterised by the software renderer, textures already realised;
// - floor/S: the same triangles through raw SDL_RenderGeometry (the floor under shot/S);
// - build_cold/S, build_warm/S: making the screen's scene with fresh caches and fonts, and again
//   once its pictures are known;
// - switch_frame/S: the frame at a scene change: building S and the frame that replaces the
//   screen that leads to it.
#include <memory>
#include <string>

#include "backends/sdl/sdl_renderer.h"
#include "bench/bench.h"
#include "bench/raw_geometry.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/node.h"

namespace bench {

namespace {

int count_nodes(const eng::Node& node) {
  int n = 1;
  for (const auto& child : node.children()) n += count_nodes(*child);
  return n;
}

void frame_counters(benchmark::State& state, play::Game& game, const eng::DrawList& list) {
  sdl::SoftwareRenderer software;
  software.draw(list, game.engine().textures());
  state.counters["batches"] = static_cast<double>(list.batches.size());
  state.counters["draw_calls"] = software.last_draw_calls();
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  state.counters["nodes"] = count_nodes(*game.engine().loop().running_scene());
}

void update(benchmark::State& state, const ScreenEntry& entry) {
  auto game = game_on(entry);
  eng::FrameLoop& loop = game->engine().loop();
  for (auto _ : state) loop.step();
}

void draw_list(benchmark::State& state, const ScreenEntry& entry) {
  auto game = game_on(entry);
  eng::FrameLoop& loop = game->engine().loop();
  eng::DrawList list;
  for (auto _ : state) {
    loop.build_draw_list(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  frame_counters(state, *game, list);
}

void shot(benchmark::State& state, const ScreenEntry& entry) {
  auto game = game_on(entry);
  eng::DrawList list;
  game->engine().loop().build_draw_list(list);
  sdl::SoftwareRenderer software;
  software.draw(list, game->engine().textures());  // realises the textures
  for (auto _ : state) software.draw(list, game->engine().textures());
  state.counters["draw_calls"] = software.last_draw_calls();
}

void floor(benchmark::State& state, const ScreenEntry& entry) {
  auto game = game_on(entry);
  eng::DrawList list;
  game->engine().loop().build_draw_list(list);
  RawGeometry raw;
  raw.prepare(list, game->engine().textures());
  int calls = 0;
  for (auto _ : state) calls = raw.draw(list);
  state.counters["draw_calls"] = calls;
}

void build_cold(benchmark::State& state, const ScreenEntry& entry) {
  WindowReport report;
  double wall = 0;
  for (auto _ : state) {
    ColdEngine cold;
    FrameWindow window;
    std::unique_ptr<eng::Scene> scene;
    const double start = wall_seconds();
    window.time([&] { scene = entry.make_scene(); });
    wall += wall_seconds() - start;
    report.add(state, window);
    scene.reset();  // before its engine goes
  }
  report.finish(state);
  state.counters["wall_ms"] = wall * 1e3 / static_cast<double>(state.iterations());
}

void build_warm(benchmark::State& state, const ScreenEntry& entry) {
  ColdEngine warm;
  entry.make_scene().reset();  // the first build fills the caches
  WindowReport report;
  for (auto _ : state) {
    FrameWindow window;
    std::unique_ptr<eng::Scene> scene;
    window.time([&] { scene = entry.make_scene(); });
    report.add(state, window);
    scene.reset();
  }
  report.finish(state);
}

void switch_frame(benchmark::State& state, const ScreenEntry& entry) {
  auto game = game_on(screen(entry.arrives_from), 1);
  eng::FrameLoop& loop = game->engine().loop();
  loop.switch_to(entry.make_scene());  // once, so the caches are warm as on a second visit
  loop.step();
  WindowReport report;
  for (auto _ : state) {
    loop.switch_to(screen(entry.arrives_from).make_scene());
    loop.step();
    FrameWindow window;
    window.time([&] {
      loop.switch_to(entry.make_scene());
      loop.step();
    });
    report.add(state, window);
  }
  report.finish(state);
}

}  // namespace

void register_screen_benchmarks() {
  for (const ScreenEntry& entry : screens()) {
    const std::string name = entry.name;
    const ScreenEntry* e = &entry;
    benchmark::RegisterBenchmark(("update/" + name).c_str(), [e](benchmark::State& s) {
      update(s, *e);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("draw_list/" + name).c_str(), [e](benchmark::State& s) {
      draw_list(s, *e);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("shot/" + name).c_str(), [e](benchmark::State& s) {
      shot(s, *e);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("floor/" + name).c_str(), [e](benchmark::State& s) {
      floor(s, *e);
    })->Unit(benchmark::kMillisecond);
    register_windowed(
        "build_cold/" + name, [e](benchmark::State& s) { build_cold(s, *e); }, 10);
    register_windowed(
        "build_warm/" + name, [e](benchmark::State& s) { build_warm(s, *e); }, 20);
    register_windowed(
        "switch_frame/" + name, [e](benchmark::State& s) { switch_frame(s, *e); }, 20);
  }
}

}  // namespace bench
