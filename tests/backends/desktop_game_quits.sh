#!/usr/bin/env bash
# The desktop game, closed from outside: started on SDL's dummy video and audio drivers (no
# display or sound card), sent SIGTERM or SIGINT once it has presented a frame, it closes as the
# window's close button would, with status 0. Under the address sanitizer this is the whole
# desktop game's leak check (the test preset's suppressions name the third-party leaks).
#   desktop_game_quits.sh GAME SIGNAL
set -uo pipefail
game=$1 sig=$2
log=$(mktemp)
# A job of its own, as from a terminal: a script's background command would start with SIGINT
# ignored, and a program keeps a signal that it was started ignoring ignored.
set -m
trap 'rm -f "$log"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --frame-log "$log" &
pid=$!
# The first frame line says the loop runs (a sanitizer build takes a while to get there); the
# limit is only there so that a game that never runs fails instead of hanging.
for _ in $(seq 1200); do
  grep -q '^frame ' "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
grep -q '^frame ' "$log" || { echo "the game presented no frame"; kill -KILL "$pid"; exit 1; }
kill "-$sig" "$pid"
for _ in $(seq 1200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && { echo "SIG$sig did not close the game"; kill -KILL "$pid"; }
wait "$pid"
status=$?
echo "after SIG$sig the game ended with status $status"
[ "$status" -eq 0 ]
