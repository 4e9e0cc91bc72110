# Sourced by the measuring scripts (bench/run.sh, scripts/frame-tour.sh): sets root to the
# project and build to the build folder named by the first argument, shifting it off, or to
# build/release, which is configured as a Release build when it does not exist yet.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
if [[ $# -gt 0 && $1 != --* ]]; then
  build="$(realpath -m "$1")"
  shift
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
