#!/usr/bin/env bash
# Stages the game's generated assets for the web packages: the files the game loads (pictures,
# sounds, particle descriptions, font, licences), without the build system's own files. Each
# picture is made smaller for the download: pngquant maps it to a palette of at most 256 colours
# with alpha where that keeps its quality at 85 or more (the flat, outlined art loses nothing an
# eye sees, and the bytes fall by more than half; a picture it cannot keep that well stays as it
# is), then optipng recompresses it losslessly. Each tool is skipped when it is not installed.
# Only files newer than their staged copy are redone. The pictures drawn at twice the size, in
# SOURCE-DIR/2x, are staged the same way into STAGE-DIR/2x.
#
#   stage-assets.sh SOURCE-DIR STAGE-DIR
set -euo pipefail
src=$1
dst=$2
mkdir -p "$dst"
jobs=$(nproc)

# Staged files whose source is gone leave too.
for f in "$dst"/*; do
  [ -f "$f" ] || continue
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

# pngquant's status 98 and 99 say it left a picture as it was (no smaller, or not good enough).
if [ ${#changed[@]} -gt 0 ] && command -v pngquant >/dev/null; then
  printf '%s\0' "${changed[@]}" | xargs -0 -P "$jobs" -n 1 sh -c \
    'pngquant --quality=85-100 --speed 1 --strip --skip-if-larger --force --ext .png "$1"
     status=$?; [ $status -eq 0 ] || [ $status -eq 98 ] || [ $status -eq 99 ]' _
fi
if [ ${#changed[@]} -gt 0 ] && command -v optipng >/dev/null; then
  printf '%s\0' "${changed[@]}" | xargs -0 -P "$jobs" -n 8 optipng -quiet -o2 -strip all
fi

if [ -d "$src/2x" ]; then
  "$0" "$src/2x" "$dst/2x"
else
  rm -rf "$dst/2x"
fi
