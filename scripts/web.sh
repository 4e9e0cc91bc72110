#!/usr/bin/env bash
# The game in a web page. Installs what is missing, builds the library prefix (once a machine,
# scripts/web-deps.sh) and the `web` preset, then:
#
#   bash scripts/web.sh [--port N]   serves build/web/site on 127.0.0.1 and prints its URL
#   bash scripts/web.sh --build      builds only
#   bash scripts/web.sh --test       builds, then plays it in headless Chromium (tests/web/);
#                                    the tests ask a desktop build's replay tool where things are
#                                    (GLAMBERLY_REPLAY, default build/debug's)
#
# build/web/site is a plain static site: any web server can host the folder as it is.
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

bash scripts/install-deps.sh
GLAMBERLY_WEB_PREFIX=$(bash scripts/web-deps.sh)
export GLAMBERLY_WEB_PREFIX
# A new library prefix (new sources, a changed web-deps.sh) needs a fresh configure: the old
# one remembers where it found each library.
fresh=()
if [ -f build/web/CMakeCache.txt ] &&
  ! grep -qsx "GLAMBERLY_WEB_PREFIX:[A-Z]*=$GLAMBERLY_WEB_PREFIX" build/web/CMakeCache.txt; then
  fresh=(--fresh)
fi
# The tests are where we develop, so there our warnings are errors, as in the native presets.
werror=()
[ "$mode" = test ] && werror=(-DGLAMBERLY_WERROR=ON)
cmake --preset web "${fresh[@]}" "${werror[@]}" >/dev/null
cmake --build --preset web -j "$(nproc)"
site=build/web/site

case "$mode" in
  build) ;;
  test)
    # puppeteer-core, exactly as package-lock.json pins it.
    pinned=$(node -p 'require("./package.json").devDependencies["puppeteer-core"]')
    installed=$(node -p 'require("./node_modules/puppeteer-core/package.json").version' 2>/dev/null || true)
    [ "$pinned" = "$installed" ] || npm ci --no-audit --no-fund --loglevel=error
    replay=${GLAMBERLY_REPLAY:-build/debug/platform/replay/glamberly-replay}
    if [ ! -x "$replay" ]; then
      cmake --preset debug >/dev/null
      cmake --build --preset debug --target glamberly-replay -j "$(nproc)"
    fi
    GLAMBERLY_SITE=$PWD/$site GLAMBERLY_REPLAY=$(realpath "$replay") node --test tests/web/
    ;;
  serve)
    echo "Glamberly: http://127.0.0.1:$port/   (Ctrl-C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
    ;;
esac
