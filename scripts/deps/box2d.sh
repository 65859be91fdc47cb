#!/usr/bin/env bash
# Builds Box2D 2.4 as a static library for one target (linux, windows or web) from Debian's
# box2d source package (2.4.1, the same in bookworm and trixie) into the per-user cache that every
# clone shares, unless it is there already. Static on every target: a game ships no Box2D library
# beside it, and the three builds compile the same code with the same options (no fused
# multiply-add contraction, as the engine's own code, so that one world steps alike on each).
# Called by scripts/setup.sh, setup-windows.sh and setup-web.sh; the web build needs EM_CACHE set.
set -euo pipefail

target=${1:?usage: box2d.sh linux|windows|web}
root=$(cd "$(dirname "$0")/../.." && pwd)
setupName="setup ($target Box2D)"
. "$root/scripts/setup-common.sh"

case "$target" in
linux) entry=box2d ;;
windows) entry=box2d-windows ;;
web) entry=box2d-web ;;
*) die "unknown target $target" ;;
esac
prefix=$(cacheEntry "$entry")

buildBox2d() {
  local stage=$1 src configure=(cmake)
  # A folder of its own: the source is looked for by a name the stage folder also matches.
  src=$("$root/scripts/sdl3-source.sh" "$stage/source" box2d) || die "could not get the Box2D source"
  local options=(-DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "${box2dOptions[@]}")
  case "$target" in
  windows) options+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake") ;;
  web) configure=(emcmake cmake) ;;
  esac
  "${configure[@]}" -S "$src" -B "$stage/build" "${options[@]}" >"$stage/cmake.log" 2>&1 ||
    die "Box2D configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$jobs" >"$stage/build.log" 2>&1 ||
    die "Box2D build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" >/dev/null || die "Box2D install failed"
}

if [ ! -f "$prefix/lib/cmake/box2d/box2dConfig.cmake" ]; then
  say "building Box2D from Debian's source package into $prefix"
  makeCacheEntry "$entry" buildBox2d || die "Box2D could not be made in $prefix"
fi
[ -f "$prefix/lib/cmake/box2d/box2dConfig.cmake" ] || die "Box2D is still missing from $prefix"
