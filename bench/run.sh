#!/usr/bin/env bash
# The game's benchmarks: builds glamberly_bench and the replay tool, runs the benchmarks with
# repetitions and the whole-process runs of the replay tool (launch, first drawn frame, a
# scripted session: wall time, peak memory, speed against real time) and prints the table of
# medians. Figures only; nothing passes or fails.
#   bench/run.sh [BUILD_DIR] [--repetitions N] [--filter REGEX] [--min-time S] [--no-bench]
#                [--no-process]
# BUILD_DIR defaults to build/release (configured as a Release build when it does not exist).
set -euo pipefail
source "$(dirname "$0")/build-dir.sh"
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [[ $type != Release ]]; then
  echo "run.sh: $build is a '$type' build; the figures mean most from a Release build" >&2
fi
cmake --build "$build" --target glamberly_bench glamberly-replay -j "$(nproc)" >/dev/null
exec python3 "$root/bench/report.py" --build "$build" "$@"
