#!/usr/bin/env bash
# Builds the shaper's libraries, HarfBuzz and FriBidi, for Windows or the web (the one argument)
# once into the per-user cache, from Debian 12's source packages: the versions the Linux build
# takes from the distribution (HarfBuzz 6.0.0, FriBidi 1.0.8), so that a text shapes to the same
# glyphs and positions on all three. Called by scripts/setup-windows.sh and scripts/setup-web.sh;
# quick and silent when the entry is already there.
set -euo pipefail

platform=${1:?usage: shaping.sh windows|web}
root=$(cd "$(dirname "$0")/../.." && pwd)
setupName=shaping
. "$root/scripts/setup-common.sh"
prefix=$(cacheEntry "shaping-$platform")

buildShaping() {
  local stage=$1 harfbuzz fribidi configure=(cmake)
  say "building HarfBuzz and FriBidi for $platform from Debian's bookworm source packages"
  harfbuzz=$(PINEWHISTLE_SOURCE_RELEASE=bookworm "$root/scripts/sdl3-source.sh" "$stage/hb" harfbuzz) ||
    die "could not get the harfbuzz source"
  fribidi=$(PINEWHISTLE_SOURCE_RELEASE=bookworm "$root/scripts/sdl3-source.sh" "$stage/fb" fribidi) ||
    die "could not get the fribidi source"
  case "$platform" in
  windows) configure+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake") ;;
  web) configure=(emcmake cmake) ;;
  *) die "unknown platform $platform (windows or web)" ;;
  esac
  "${configure[@]}" -S "$root/scripts/deps/shaping" -B "$stage/build" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${shapingOptions[@]}" -DHARFBUZZ_SOURCE="$harfbuzz" \
    -DFRIBIDI_SOURCE="$fribidi" -DFRIBIDI_VERSION="$shapingFribidiVersion" \
    >"$stage/cmake.log" 2>&1 || die "shaping configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$jobs" >"$stage/build.log" 2>&1 ||
    die "shaping build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" >/dev/null || die "shaping install failed"
}

[ -f "$prefix/lib/cmake/PinewhistleShaping/PinewhistleShapingConfig.cmake" ] && exit 0
if [ "$platform" = web ]; then
  export EM_CACHE="$(cacheEntry emscripten-cache)" NODE_PATH=/usr/share/nodejs
fi
makeCacheEntry "shaping-$platform" buildShaping || die "the shaper's libraries could not be made in $prefix"
say "HarfBuzz and FriBidi for $platform installed in $prefix"
