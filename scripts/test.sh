#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite, warnings as errors in every build:
#   debug    every test: unit, screen, JNI, replay tool, the soak, and the checks of the generated
#            assets' content (label `assets`), which depend on no compiler and so run here only;
#   asan     the same suite but the asset checks, under the address, leak and undefined-behaviour
#            sanitizers (at -O1 with line tables, which the sanitizers' reports need);
#   release  the optimised build of everything, and the tests whose outcome optimisation can
#            change (label `optimised`: the engine, the SDL backend and the desktop game, the
#            replay tool, and the game's whole trace against the debug build's);
#   fuzz     every fuzzer for 20 s, all at once (built beside the release build);
#   web      the browser build (Emscripten), played in headless Chromium, and a smoke suite in
#            WebKitGTK and Firefox ESR.
# The assets are generated once, by the debug build, and shared with the other build folders.
# A build's tests run while the next build compiles; the browser build, another compiler, and its
# tests run beside the native builds once the debug build is there (the browser tests ask its
# replay tool where the buttons are and what the first frame looks like), and the browser
# libraries are built (once a machine) beside the debug build. Output is shown in order, and the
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

timed install-deps bash scripts/install-deps.sh --web-test
# The browser libraries, when the machine has none yet; scripts/web.sh waits for them.
timed web-deps flock build/web-deps.lock bash scripts/web-deps.sh >/dev/null 2>build/web-deps.log &
jobs=$(nproc)
declare -A running logs
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

build() {
  echo "== $1 =="
  cmake --preset "$1" -DGLAMBERLY_WERROR=ON "${@:2}" >/dev/null
  timed "$1:build" cmake --build --preset "$1" -j "$jobs"
}

# A step in the background, its output into a log file.
in_background() { # NAME LOG COMMAND...
  local name=$1 log=$2
  shift 2
  mkdir -p "$(dirname "$log")"
  timed "$name" "$@" >"$log" 2>&1 &
  running[$name]=$!
  logs[$name]=$log
}
start_tests() { in_background "$1:tests" "build/$1/tests.log" ctest --preset "$1" -j "$jobs"; }

# Waits for a step in the background and shows its output; a failure ends the script.
finish() {
  local status=0
  wait "${running[$1]}" || status=$?
  echo "== $1 =="
  cat "${logs[$1]}"
  [ "$status" -eq 0 ] || exit "$status"
}

build debug
bash scripts/share-assets.sh asan release fuzz web-test
start_tests debug
in_background web:tests build/web-test/tests.log bash scripts/web.sh --test
build asan
start_tests asan
# The fuzz build (clang) beside the release build. Longer fuzzing runs: scripts/fuzz.sh SECONDS.
cmake --preset fuzz >/dev/null
in_background fuzz:build build/fuzz/build.log cmake --build --preset fuzz -j "$jobs"
build release -DGLAMBERLY_REFERENCE_REPLAY="$PWD/build/debug/platform/replay/glamberly-replay"
start_tests release
finish fuzz:build
finish debug:tests
finish asan:tests
finish release:tests
echo "== fuzz =="
timed fuzz:run bash scripts/fuzz.sh 20
finish web:tests
show_timings
