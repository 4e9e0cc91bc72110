#!/usr/bin/env bash
# Plays the benchmark tour in the game's real window under Xvfb, with real mouse and key events
# (xdotool), and prints the frame-log table: the worst frame at each scene change, p50/p99
# frames, frame-thread decoding, resident textures per screen, draw-call cost and the cold start
# beside the window floor. Figures only; nothing passes or fails.
#   scripts/frame-tour.sh [BUILD_DIR] [--runs N] [--preload thread|idle|off] [--keep-logs DIR]
# BUILD_DIR defaults to build/release (configured as a Release build when it does not exist).
set -euo pipefail
source "$(dirname "$0")/../bench/build-dir.sh"
cmake --build "$build" --target glamberly glamberly-replay glamberly_window_floor \
  -j "$(nproc)" >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/bench/frame_tour.py" --build "$build" "$@"
