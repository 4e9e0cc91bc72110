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
bash scripts/install-deps.sh
jobs=$(nproc)
declare -A tests_running
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

build() {
  echo "== $1 =="
  cmake --preset "$1" -DGLAMBERLY_WERROR=ON "${@:2}" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

# A build's tests in the background, their output into build/PRESET/tests.log.
start_tests() {
  ctest --preset "$1" -j "$jobs" >"build/$1/tests.log" 2>&1 &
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
cmake --build --preset fuzz -j "$jobs"
finish_tests debug
finish_tests asan
finish_tests release
echo "== fuzz =="
bash scripts/fuzz.sh 20
# The browser tests ask the debug build's replay tool where the buttons are and what the first
# frame looks like.
echo "== web =="
bash scripts/web.sh --test
