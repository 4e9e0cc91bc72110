#!/usr/bin/env bash
# The desktop game of the asan preset (address, undefined-behaviour and leak checks) in a window:
# on $DISPLAY when there is one, else under Xvfb. For checks by hand or with xdotool:
#   bash scripts/asan-game.sh [GAME ARGUMENTS]
# Its status is the game's, or the sanitizers' when they find a fault (a leak of ours included).
# Leaks inside third-party libraries are suppressed by name (tests/lsan_suppressions.txt), and
# Mesa's software GL driver is kept loaded to the end, so that its tables stay reachable.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target glamberly -j "$(nproc)"
preload=$(g++ -print-file-name=libasan.so)  # the sanitizer's runtime must come first
driver=$(find /usr/lib -name swrast_dri.so -print -quit 2>/dev/null || true)
[ -n "$driver" ] && preload+=" $driver"
game=(env "LD_PRELOAD=$preload" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  "LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt"
  build/asan/platform/desktop/glamberly "$@")
if [ -n "${DISPLAY:-}" ]; then
  exec "${game[@]}"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${game[@]}"
