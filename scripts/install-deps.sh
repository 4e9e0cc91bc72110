#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the asset generator and the tests need, in one apt
# call; with --web also the browser build's server, with --web-test that and what the browser
# tests run the page in. Only what is missing is installed, so a prepared machine pays nothing.
#   scripts/install-deps.sh [--web | --web-test]
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git
  # engine and game libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev zlib1g-dev
  # picture decoding in the headless backend (the SDL backend decodes through SDL_image)
  libpng-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
  # asset generator: SVG rasteriser, sound synthesis and encoding, the font
  librsvg2-bin sox lame fonts-comfortaa fonts-eurofurence python3
  # the voice lines' speech synthesiser and its English voices (Debian's non-free component:
  # the voices are trained models shipped without their training scripts; their licence is
  # LGPL 2.1 or later, see resources/LICENSES)
  rhvoice rhvoice-english
  # asset checks: the offline recogniser that listens to the voice lines, MP3 reading in sox
  pocketsphinx pocketsphinx-en-us libsox-fmt-mp3
  # fuzzers: clang with libFuzzer and the fuller undefined-behaviour sanitizer
  clang libclang-rt-14-dev
  # the frame log in a real window
  xvfb xdotool
  # the browser build and its tests: Debian's emscripten, the library sources, Chromium
  emscripten dpkg-dev chromium
  # the browser build's pictures, made smaller for the download (palette, then lossless)
  pngquant optipng
  # the page's backdrops beside the play area, encoded as WebP
  webp
)
# npm comes with some Node.js builds, and Debian's npm package conflicts with those.
command -v npm >/dev/null 2>&1 || packages+=(npm)
# The server, and for the tests the other browser engines, the display WebKit needs and the sound
# server Firefox needs to run its audio.
case "${1:-}" in
  '') ;;
  --web) packages+=(caddy brotli) ;;
  --web-test) packages+=(caddy brotli webkit2gtk-driver firefox-esr pulseaudio xvfb) ;;
  *)
    echo "usage: scripts/install-deps.sh [--web | --web-test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# The speech voices come from Debian's non-free component, which a default install leaves off:
# where apt does not know them yet, that component of the Debian archive is added.
if [[ " ${missing[*]} " == *" rhvoice"* ]] && ! apt-cache show rhvoice-english >/dev/null 2>&1; then
  . /etc/os-release
  echo "adding Debian's non-free component for the speech voices:" \
    "/etc/apt/sources.list.d/glamberly-non-free.sources"
  printf '%s\n' "Types: deb" "URIs: http://deb.debian.org/debian" \
    "Suites: $VERSION_CODENAME $VERSION_CODENAME-updates" "Components: non-free" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/glamberly-non-free.sources >/dev/null
fi
"${sudo_cmd[@]}" apt-get update -qq
# Several installs may run at once on a shared machine: wait for the package lock, do not fail.
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}"
