#!/usr/bin/env bash
# Plays the benchmark tour in the game's real window under Xvfb, with real mouse and key events
# (xdotool), and prints the frame-log table: the worst frame at each scene change, p50/p99
# frames, frame-thread decoding, resident textures per screen, draw-call cost and the cold start
# beside the window floor. Figures only; nothing passes or fails.
#   scripts/frame-tour.sh [BUILD_DIR] [--runs N] [--preload thread|idle|off] [--window WxH]
#                         [--keep-logs DIR]
# --window 1152x1536 plays it at two pixels a design unit, where the 2x pictures are drawn; the
# virtual screen grows to hold the window.
# BUILD_DIR defaults to build/release (configured as a Release build when it does not exist).
set -euo pipefail
source "$(dirname "$0")/../bench/build-dir.sh"
cmake --build "$build" --target glamberly glamberly-replay glamberly_window_floor \
  -j "$(nproc)" >/dev/null
screen_w=1280 screen_h=1024
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [[ ${args[i]} == --window && ${args[i + 1]} =~ ^([0-9]+)x([0-9]+)$ ]]; then
    screen_w=$((BASH_REMATCH[1] > screen_w ? BASH_REMATCH[1] : screen_w))
    screen_h=$((BASH_REMATCH[2] > screen_h ? BASH_REMATCH[2] : screen_h))
  fi
done
exec xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" python3 "$root/bench/frame_tour.py" \
  --build "$build" "$@"
