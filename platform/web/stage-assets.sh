#!/usr/bin/env bash
# Stages the game's generated assets for the web package: the files the game loads (pictures,
# sounds, particle descriptions, font, licences), without the build system's own files, with
# every picture recompressed losslessly by optipng when it is installed (the pixels stay the
# same; the download shrinks by a sixth). Only files newer than their staged copy are redone.
#
#   stage-assets.sh SOURCE-DIR STAGE-DIR
set -euo pipefail
src=$1
dst=$2
mkdir -p "$dst"
jobs=$(nproc)

# Staged files whose source is gone leave too.
for f in "$dst"/*; do
  [ -e "$f" ] || continue
  [ -f "$src/$(basename "$f")" ] || rm -f "$f"
done

changed=()
for f in "$src"/*.png "$src"/*.mp3 "$src"/*.plist "$src"/*.ttf "$src"/*.txt; do
  [ -f "$f" ] || continue
  out=$dst/$(basename "$f")
  [ "$out" -nt "$f" ] && continue
  cp "$f" "$out"
  case "$f" in *.png) changed+=("$out") ;; esac
done

if [ ${#changed[@]} -gt 0 ] && command -v optipng >/dev/null; then
  printf '%s\0' "${changed[@]}" | xargs -0 -P "$jobs" -n 8 optipng -quiet -o2 -strip all
fi
