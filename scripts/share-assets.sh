#!/usr/bin/env bash
# The generated assets depend on no compiler: a build folder that has none yet starts from the
# debug build's (its files and the generator's state), and the generator there then finds them up
# to date instead of making them all again. Folders that have assets keep theirs.
#   scripts/share-assets.sh PRESET...
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/debug/assetgen/state.json ] || exit 0
for preset in "$@"; do
  [ -d "build/$preset/resources" ] && continue
  mkdir -p "build/$preset"
  cp -a build/debug/resources build/debug/assetgen "build/$preset/"
  if [ -d build/debug/resources@2x ]; then cp -a build/debug/resources@2x "build/$preset/"; fi
done
