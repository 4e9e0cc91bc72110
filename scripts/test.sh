#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite, warnings as errors in every build:
#   debug    every test: unit, screen, JNI, replay tool, the soak, and the checks of the generated
#            assets' content (label `assets`), which depend on no compiler and so run here only;
#   asan     the same suite but the asset checks, under the address, leak and undefined-behaviour
#            sanitizers (an optimised build, so the optimiser's warnings show here too);
#   release  the optimised build of everything, and the tests whose outcome optimisation can
#            change (label `optimised`: the engine, the SDL backend and the desktop game, the
#            replay tool, and the game's whole trace against the debug build's);
#   fuzz     every fuzzer for 20 s, all at once;
#   web      the browser build, played in headless Chromium.
# The assets are generated once, by the debug build, and shared with the other build folders.
# A build's tests run while the next build compiles; their output is shown in order, and the
# first failure ends the script with its test runner's report.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
# Each step's start, end and CPU time (user and system, its child processes included), in
# build/timings.log, shown as a table at the end: which step waits and which one computes.
timings=$PWD/build/timings.log
: >"$timings"
timed() { # NAME COMMAND...
  local name=$1 begin=$SECONDS status=0 TIMEFORMAT="%U %S"
  shift
  { time "$@" 2>&3 3>&-; } 3>&2 2>"$timings.$name" || status=$?
  awk -v n="$name" -v b="$begin" -v e="$SECONDS" \
    '{ printf "%-14s %5d %5d %6d %7.0f\n", n, b, e, e - b, $1 + $2 }' "$timings.$name" >>"$timings"
  rm -f "$timings.$name"
  return "$status"
}
show_timings() {
  echo "== steps: start, end and wall time, CPU time (seconds) =="
  printf '%-14s %5s %5s %6s %7s\n' step start end wall cpu
  sort -n -k2 "$timings"
}

timed install-deps bash scripts/install-deps.sh
jobs=$(nproc)
declare -A tests_running
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

build() {
  echo "== $1 =="
  cmake --preset "$1" -DGLAMBERLY_WERROR=ON "${@:2}" >/dev/null
  timed "$1:build" cmake --build --preset "$1" -j "$jobs"
}

# A build's tests in the background, their output into build/PRESET/tests.log.
start_tests() {
  timed "$1:tests" ctest --preset "$1" -j "$jobs" >"build/$1/tests.log" 2>&1 &
  tests_running[$1]=$!
}

# Waits for a build's tests and shows their output; a failure ends the script.
finish_tests() {
  local status=0
  wait "${tests_running[$1]}" || status=$?
  echo "== $1: tests =="
  cat "build/$1/tests.log"
  [ "$status" -eq 0 ] || exit "$status"
}

build debug
bash scripts/share-assets.sh asan release fuzz web-test
start_tests debug
build asan
start_tests asan
build release -DGLAMBERLY_REFERENCE_REPLAY="$PWD/build/debug/platform/replay/glamberly-replay"
start_tests release
# Longer fuzzing runs: scripts/fuzz.sh SECONDS.
echo "== fuzz: build =="
cmake --preset fuzz >/dev/null
timed fuzz:build cmake --build --preset fuzz -j "$jobs"
finish_tests debug
finish_tests asan
finish_tests release
echo "== fuzz =="
timed fuzz:run bash scripts/fuzz.sh 20
# The browser tests ask the debug build's replay tool where the buttons are and what the first
# frame looks like.
echo "== web =="
timed web bash scripts/web.sh --test
show_timings
