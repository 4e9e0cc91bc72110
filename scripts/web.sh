#!/usr/bin/env bash
# The game in a web page. Installs what is missing, builds the library prefix (once a machine,
# scripts/web-deps.sh) and the `web` preset, then:
#
#   bash scripts/web.sh [--port N]   serves build/web/site on 127.0.0.1:N (default 8000) and
#                                    prints its URL
#   bash scripts/web.sh --build      builds only
#   bash scripts/web.sh --test       builds into build/web-test (so a page being served is left
#                                    alone), then plays it in headless Chromium and runs a short
#                                    smoke suite in WebKitGTK and Firefox ESR (tests/web/); the
#                                    tests ask a desktop build's replay tool where things are
#                                    (GLAMBERLY_REPLAY, default build/debug's)
#
# The site is a plain static site: any web server can host the folder as it is. Served here by
# Caddy (platform/web/Caddyfile): compressed, cached for good where names carry a content hash.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --port)
      port=${2:?--port needs a number}
      shift
      ;;
    *)
      echo "usage: bash scripts/web.sh [--build | --test | --port N]" >&2
      exit 2
      ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*)
  echo "web.sh: the port must be a number" >&2
  exit 2
  ;;
esac

if [ "$mode" = test ]; then bash scripts/install-deps.sh --web-test; else bash scripts/install-deps.sh --web; fi
# One build of the library prefix at a time: scripts/test.sh starts one beside the native builds.
mkdir -p build
GLAMBERLY_WEB_PREFIX=$(flock build/web-deps.lock bash scripts/web-deps.sh)
export GLAMBERLY_WEB_PREFIX
# A new library prefix (new sources, a changed web-deps.sh) needs a fresh configure: the old
# one remembers where it found each library.
build=build/web
# The tests are where we develop, so there our warnings are errors, as in the native presets.
options=()
if [ "$mode" = test ]; then
  build=build/web-test
  options=(-DGLAMBERLY_WERROR=ON)
fi
if [ -f $build/CMakeCache.txt ] &&
  ! grep -qsx "GLAMBERLY_WEB_PREFIX:[A-Z]*=$GLAMBERLY_WEB_PREFIX" $build/CMakeCache.txt; then
  options+=(--fresh)
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
site=$build/site

case "$mode" in
  build) ;;
  test)
    # The test packages, exactly as package-lock.json pins them.
    node -e 'const d = require("./package.json").devDependencies;
      for (const p in d) if (require(`./node_modules/${p}/package.json`).version !== d[p]) process.exit(1)' \
      2>/dev/null || npm ci --no-audit --no-fund --loglevel=error
    replay=${GLAMBERLY_REPLAY:-build/debug/platform/replay/glamberly-replay}
    if [ ! -x "$replay" ]; then
      cmake --preset debug >/dev/null
      cmake --build --preset debug --target glamberly-replay -j "$(nproc)"
    fi
    export GLAMBERLY_SITE=$PWD/$site GLAMBERLY_REPLAY
    GLAMBERLY_REPLAY=$(realpath "$replay")
    node --test tests/web/
    ;;
  serve)
    echo "Glamberly: http://127.0.0.1:$port/   (Ctrl-C stops the server)"
    GLAMBERLY_SITE=$PWD/$site GLAMBERLY_PORT=$port exec caddy run --adapter caddyfile \
      --config platform/web/Caddyfile
    ;;
esac
