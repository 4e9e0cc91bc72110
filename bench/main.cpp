// glamberly_bench: the game's benchmarks (Google Benchmark). Takes the library's usual flags
// (--benchmark_filter, --benchmark_repetitions, --benchmark_format=json, ...); bench/run.sh runs
// it with repetitions and prints the table of medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/bench.h"
#include "platform/replay/driver.h"

int main(int argc, char** argv) {
  std::error_code ec;
  if (!std::filesystem::exists(replay::default_asset_dir() + "/Marker_Felt.ttf", ec)) {
    std::fprintf(stderr, "glamberly_bench: no generated assets in %s; build glamberly_assets\n",
                 replay::default_asset_dir().c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::register_screen_benchmarks();
  bench::register_activity_benchmarks();
  bench::register_launch_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
