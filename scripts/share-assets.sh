#!/usr/bin/env bash
# The generated assets depend on no compiler: a build folder (build/NAME) that has none yet
# starts from the debug build's (its files, the 2x pictures among them, and the generator's
# state), and the generator there then finds them up to date instead of making them all again.
# Folders whose generator has run keep their own.
#   scripts/share-assets.sh NAME...
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/debug/assetgen/state.json ] || exit 0
for name in "$@"; do
  [ -f "build/$name/assetgen/state.json" ] && continue
  mkdir -p "build/$name"
  cp -a build/debug/resources build/debug/assetgen "build/$name/"
done
