#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the asset generator and the tests need.
# Only what is missing is installed, so a prepared machine pays nothing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git
  # engine and game libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
  # asset generator: SVG rasteriser, speech, sound synthesis and encoding, the font
  librsvg2-bin festival festvox-us-slt-hts espeak-ng sox lame fonts-comfortaa fonts-eurofurence python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
