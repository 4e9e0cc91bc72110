#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset: clang, address and undefined-behaviour
# sanitizers) and runs them all at once, each for SECONDS (default 60) over its seeds:
# tests/fuzz/corpus/NAME, the inputs that once crashed, kept as regressions, and the generated
# assets. What a run learns is kept in build/fuzz/corpus/NAME for the next; a crash or hang
# leaves its input in build/fuzz/crashes/ and fails the script.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
build=build/fuzz
bash scripts/share-assets.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
assets=$build/resources
mkdir -p "$build/crashes" "$build/seeds"

# Seeds made from the generated assets, one folder a harness.
seeds() {
  local name=$1 dir=$build/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $name in
    png_header | sdl_picture) find "$assets" -name '*.png' -size -64k -exec cp {} "$dir" \; ;;
    sdl_audio) find "$assets" -name '*.mp3' -size -256k -exec cp {} "$dir" \; ;;
    embedded_texture)  # what a description embeds: a gzip'd picture (the small ones, 40 at most)
      local pictures
      mapfile -t pictures < <(find "$assets" -name '*.png' -size -8k | sort)
      for f in "${pictures[@]:0:40}"; do gzip -n -c "$f" >"$dir/$(basename "$f").gz"; done ;;
    particle) cp "$assets"/*.plist "$dir" ;;
    font)  # the game's font, and the same with its em square shrunk to 16 units (huge glyphs)
      cp "$assets"/*.ttf "$dir"
      python3 - "$assets/Marker_Felt.ttf" "$dir/tiny_em.ttf" <<'PY'
import struct, sys
font = bytearray(open(sys.argv[1], 'rb').read())
for t in range(struct.unpack('>H', font[4:6])[0]):
    tag, _, offset, _ = struct.unpack('>4sIII', font[12 + 16 * t:28 + 16 * t])
    if tag == b'head':
        font[offset + 18:offset + 20] = struct.pack('>H', 16)
open(sys.argv[2], 'wb').write(font)
PY
      ;;
    replay_script) cp bench/tour.replay "$dir" ;;
  esac
  echo "$dir"
}

names=(png_header embedded_texture particle font replay_script sdl_audio sdl_picture)
echo "== ${names[*]}: ${seconds} s, all at once =="
pids=()
for name in "${names[@]}"; do
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  dirs=("$corpus" "$(seeds "$name")")
  [ -d "tests/fuzz/corpus/$name" ] && dirs+=("tests/fuzz/corpus/$name")
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=3072 -max_len=262144 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "${dirs[@]}" 2>"$build/$name.log" &
  pids+=($!)
done
failed=()
for i in "${!names[@]}"; do
  name=${names[$i]}
  if ! wait "${pids[$i]}"; then
    failed+=("$name")
    tail -n 40 "$build/$name.log"
  fi
  echo "$name: $(grep -E '^Done' "$build/$name.log" || echo 'no result')"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
