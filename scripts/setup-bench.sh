#!/usr/bin/env bash
# What `make bench` needs beyond setup.sh: SDL3_ttf, the peer the text benchmarks compare with,
# built once from Debian 13's libsdl3-ttf source package (3.2.2) against the SDL3 the engine
# uses, with the distribution's FreeType and HarfBuzz, into the per-user cache that every clone
# shares. It is only ever linked into the benchmarks, never into the library. Quick and silent
# when it is already there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
setupName=setup-bench
. "$root/scripts/setup-common.sh"
ttfPrefix=$(cacheEntry sdl3-ttf)

haveSdl3Ttf() { [ -f "$ttfPrefix/lib/cmake/SDL3_ttf/SDL3_ttfConfig.cmake" ]; }

# Builds SDL3_ttf into the staging root given; the SDL3 setup.sh built, where it built one, is
# looked for before the distribution's.
buildSdl3Ttf() {
  local stage=$1 src
  say "building SDL3_ttf from Debian's trixie source package (about a minute)"
  src=$("$root/scripts/sdl3-source.sh" "$stage" libsdl3-ttf) || die "could not get the SDL3_ttf source"
  cmake -S "$src" -B "$stage/build" -DCMAKE_INSTALL_PREFIX="$ttfPrefix" \
    -DCMAKE_PREFIX_PATH="$(cacheEntry sdl3)" "${sdl3TtfOptions[@]}" >"$stage/cmake.log" 2>&1 ||
    die "SDL3_ttf configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$jobs" >"$stage/build.log" 2>&1 ||
    die "SDL3_ttf build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" >/dev/null || die "SDL3_ttf install failed"
}

haveSdl3Ttf && exit 0
installPackages libfreetype-dev libharfbuzz-dev
makeCacheEntry sdl3-ttf buildSdl3Ttf || die "SDL3_ttf could not be made in $ttfPrefix"
say "SDL3_ttf installed in $ttfPrefix"
