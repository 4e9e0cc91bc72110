#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite: unit, screen, JNI and replay tests in
# a debug build, then the same suite (and the random-input soak) under the address and
# undefined-behaviour sanitizers, then in the optimised release build. Warnings are errors in all
# three, the release one included, so a warning only the optimiser sees cannot come back.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
for preset in debug asan release; do
  echo "== $preset =="
  cmake --preset "$preset" -DGLAMBERLY_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# Each fuzzer for a short fixed time over its seeds and the inputs that once crashed it; longer
# runs: scripts/fuzz.sh SECONDS.
echo "== fuzz =="
bash scripts/fuzz.sh 20
# The browser build, played in headless Chromium; its tests ask the debug build's replay tool
# where the buttons are and what the first frame looks like.
echo "== web =="
bash scripts/web.sh --test
