#!/usr/bin/env bash
# Builds the libraries of the browser build as static WebAssembly libraries, from Debian's own
# source packages, with Debian's emscripten: zlib, libpng, freetype, pugixml, SDL2 (Emscripten
# video and Web Audio only), SDL2_image (PNG only), SDL2_mixer (MP3 only, through the dr_mp3
# decoder bundled in its tree) and SDL2_ttf (no HarfBuzz).
#
#   bash scripts/web-deps.sh        prints the prefix (building it first when it is missing)
#
# The prefix is cached under ${GLAMBERLY_WEB_CACHE:-~/.cache/glamberly} in a folder named after
# the source versions and this script, so it is built once a machine (or a CI cache) until either
# changes. Each library's origin (source package, version, licence file) is written to
# PREFIX/LICENSES, which the web build copies beside its output. Progress goes to standard error;
# standard output holds only the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

# Source package -> the folder name its library builds into.
sources=(zlib libpng1.6 freetype pugixml libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

say() { echo "web-deps: $*" >&2; }
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# Debian's source index: the machine's own entries with the deb-src type, when none are there.
have_sources() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; }
if ! have_sources; then
  say "adding deb-src entries beside the machine's deb entries"
  list=/etc/apt/sources.list.d/glamberly-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' |
      "${sudo_cmd[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee "${list%.sources}.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq -o DPkg::Lock::Timeout=900
  have_sources || { say "no Debian source index reachable"; exit 1; }
fi

# The newest version of a source package the index offers.
version_of() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}
key_text=""
for s in "${sources[@]}"; do key_text+="$s=$(version_of "$s") "; done
key_text+="emcc=$(emcc --version | head -n 1) script=$(sha256sum "$0" | cut -c1-16)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
cache=${GLAMBERLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glamberly}
prefix=$cache/web-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the library prefix $prefix ($key_text)"
start=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/tmp}/glamberly-web-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
jobs=$(nproc)

# Each source package at the newest version the mirror serves: a security update's sources are
# not on every mirror, and the release's own version is then the one taken.
fetched=()
for s in "${sources[@]}"; do
  ok=""
  for v in $(apt-cache showsrc "$s" | awk '/^Version:/ {print $2}' | sort -Vr -u); do
    if (cd "$work" && apt-get source --download-only -qq "$s=$v" >/dev/null 2>&1); then
      ok=$v
      break
    fi
  done
  [ -n "$ok" ] || { say "could not fetch the sources of $s"; exit 1; }
  fetched+=("$s=$ok")
done
for dsc in "$work"/*.dsc; do
  dpkg-source --no-check -x "$dsc" "$work/src-$(basename "$dsc" .dsc)" >/dev/null 2>&1
done
src() { ls -d "$work"/src-"$1"_* | head -n 1; }
fetched_version() { printf '%s\n' "${fetched[@]}" | awk -F= -v p="$1" '$1 == p {print $2}'; }

# The licence line of each library, written as it is built.
licence() { # package folder-of-its-tree licence-files...
  local pkg=$1 dir=$2
  shift 2
  printf '%s %s (Debian source package), licence files: %s\n' "$pkg" "$(fetched_version "$pkg")" "$*" \
    >>"$prefix/LICENSES.parts"
  mkdir -p "$prefix/licenses/$pkg"
  for f in "$@"; do cp "$dir/$f" "$prefix/licenses/$pkg/" 2>/dev/null || true; done
}

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS=-Oz -Wno-dev)
cmake_build() { # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  local t=$(date +%s)
  emcmake cmake -S "$dir" -B "$work/build-$name" "${cmake_common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { say "$name failed:"; tail -n 40 "$work/$name.log" >&2; return 1; }
  say "$name built in $(($(date +%s) - t)) s"
}

build_zlib() {
  local dir t=$(date +%s)
  dir=$(src zlib)
  (cd "$dir" && CFLAGS=-Oz emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && make install) >"$work/zlib.log" 2>&1 ||
    { say "zlib failed:"; tail -n 40 "$work/zlib.log" >&2; return 1; }
  licence zlib "$dir" README debian/copyright
  say "zlib built in $(($(date +%s) - t)) s"
}

# SDL2 from its sources with SDL's own premade Emscripten configuration, trimmed to what the game
# uses: the Emscripten video and Web Audio backends, the renderer, events, timers, files; no
# threads, joystick, haptic, sensor, power or shared-object loading, no YUV video textures, and
# SDL's own small text conversions instead of the C library's iconv, whose tables of East Asian
# character sets (about 150 kB of the wasm) only SDL_mixer's MP3 tag reading would reach.
# Compiled file by file in parallel: SDL's CMake configure step would spend minutes on hundreds of
# checks, one after another. Files of the parts the configuration leaves out compile to nothing.
sdl2_dirs=(. atomic audio audio/emscripten cpuinfo dynapi events file filesystem/emscripten libm
  loadso/dummy render render/software render/opengles2 stdlib thread thread/generic timer
  timer/unix video video/emscripten)
sdl2_trim=(
  -e '/#define SDL_AUDIO_DRIVER_\(DISK\|DUMMY\) 1/d'
  -e '/#define HAVE_ICONV 1/d'
  -e 's/#define SDL_JOYSTICK_EMSCRIPTEN 1/#define SDL_JOYSTICK_DISABLED 1/'
  -e 's/#define SDL_SENSOR_DUMMY 1/#define SDL_SENSOR_DISABLED 1/'
  -e 's/#define SDL_LOADSO_DLOPEN 1/#define SDL_LOADSO_DISABLED 1/'
  -e 's/#define SDL_POWER_EMSCRIPTEN 1/#define SDL_POWER_DISABLED 1/'
)
build_sdl2() {
  local dir t version
  t=$(date +%s)
  dir=$(src libsdl2)
  mkdir -p "$work/build-sdl2" "$prefix/lib/cmake/SDL2" "$prefix/include/SDL2"
  sed -i "${sdl2_trim[@]}" "$dir/include/SDL_config_emscripten.h"
  (cd "$dir/src" && for d in "${sdl2_dirs[@]}"; do ls "$d"/*.c; done) |
    xargs -P "$jobs" -I{} sh -c 'f=${3#./}; emcc -c -Oz -w -DSDL_HAVE_YUV=0 -I"$1/include" "$1/src/$f" -o "$2/$(echo "$f" | tr / _).o"' \
      _ "$dir" "$work/build-sdl2" {} >"$work/sdl2.log" 2>&1 ||
    { say "sdl2 failed:"; tail -n 40 "$work/sdl2.log" >&2; return 1; }
  emar rcs "$prefix/lib/libSDL2.a" "$work/build-sdl2"/*.o
  cp "$dir"/include/*.h "$prefix/include/SDL2/"
  version=$(awk '/#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL)/ {printf "%s%s", s, $3; s="."}' \
    "$dir/include/SDL_version.h")
  # The CMake package that the game and the SDL libraries find: SDL2::SDL2 and SDL2::SDL2-static.
  sed "s/@VERSION@/$version/" >"$prefix/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<'CMAKE'
set(PACKAGE_VERSION "@VERSION@")
set(PACKAGE_VERSION_COMPATIBLE FALSE)
if(NOT PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_EXACT TRUE)
endif()
CMAKE
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<'CMAKE'
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
set(SDL2_SDL2_FOUND TRUE)
set(SDL2_SDL2-static_FOUND TRUE)
set(SDL2_INCLUDE_DIRS "${_sdl2_prefix}/include/SDL2")
set(SDL2_LIBRARIES SDL2::SDL2)
CMAKE
  licence libsdl2 "$dir" LICENSE.txt debian/copyright
  say "sdl2 $version built in $(($(date +%s) - t)) s"
}

# freetype as the game's one font needs it: a TrueType font with its own hinting, drawn
# anti-aliased. Only the TrueType driver, its sfnt tables and the smooth rasteriser are
# registered, so the other drivers and renderers are never linked; no compressed, Mac, variable,
# colour, SVG or bitmap-strike fonts, and no PostScript glyph names.
freetype_modules=(-e '/FT_USE_MODULE/{/tt_driver_class\|sfnt_module_class\|ft_smooth_renderer_class/!d}')
freetype_options=()
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
  FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
  TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_GX_VAR_SUPPORT \
  TT_CONFIG_OPTION_BDF; do
  freetype_options+=(-e "s|^#define $option\$|/* #define $option */|")
done

# The libraries that decode pictures (zlib's inflate, libpng's row filters and SDL_image's PNG
# loader) are compiled for speed rather than size: a 2x picture's decode runs on the page's only
# thread, and at -Oz it takes several frames' time. The size it costs is a few kB of the wasm.
decode_flags=-O2

# The rest of the chain after zlib, beside SDL2.
build_chain() {
  build_zlib
  local dir
  dir=$(src libpng1.6)
  cmake_build libpng "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DCMAKE_C_FLAGS=$decode_flags
  licence libpng1.6 "$dir" LICENSE debian/copyright
  dir=$(src freetype)
  sed -i "${freetype_modules[@]}" "$dir/include/freetype/config/ftmodule.h"
  sed -i "${freetype_options[@]}" "$dir/include/freetype/config/ftoption.h"
  cmake_build freetype "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  licence freetype "$dir" LICENSE.TXT docs/FTL.TXT debian/copyright
  dir=$(src pugixml)
  cmake_build pugixml "$dir" -DPUGIXML_BUILD_TESTS=OFF
  licence pugixml "$dir" LICENSE.md debian/copyright
}

build_chain &
chain=$!
build_sdl2
wait "$chain"

dir=$(src libsdl2-image)
cmake_build sdl2_image "$dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DCMAKE_C_FLAGS=$decode_flags &
image=$!
dir=$(src libsdl2-mixer)
cmake_build sdl2_mixer "$dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF &
mixer=$!
dir=$(src libsdl2-ttf)
cmake_build sdl2_ttf "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF &
ttf=$!
# One wait a line, so that any failure stops the script before the prefix is marked complete.
wait "$image"
wait "$mixer"
wait "$ttf"
licence libsdl2-image "$(src libsdl2-image)" LICENSE.txt debian/copyright
licence libsdl2-mixer "$(src libsdl2-mixer)" LICENSE.txt src/codecs/dr_libs/LICENSE debian/copyright
licence libsdl2-ttf "$(src libsdl2-ttf)" LICENSE.txt debian/copyright

# The static installs export only X::X-static: give them the X::X name the game's CMake asks for.
for lib in SDL2_image SDL2_mixer SDL2_ttf; do
  config=$(find "$prefix" -name "${lib}Config.cmake" | head -n 1)
  cat >>"$config" <<EOF
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
EOF
done

{
  echo "Libraries linked into the browser build, each built from Debian 12's source package of"
  echo "the version given; their licence texts are in the licenses/ folder beside this file."
  echo
  sort "$prefix/LICENSES.parts"
  echo
  echo "Built with Debian's emscripten ($(emcc --version | head -n 1)), whose system libraries"
  echo "(musl, libc++, compiler-rt) are linked in as well under their own MIT/NCSA licences."
} >"$prefix/LICENSES"
rm -f "$prefix/LICENSES.parts"
touch "$prefix/.complete"
# Prefixes of older sources or an older script are of no more use.
for old in "$cache"/web-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
say "prefix ready in $(($(date +%s) - start)) s"
echo "$prefix"
