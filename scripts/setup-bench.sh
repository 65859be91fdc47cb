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
ttfPrefix="$cache/sdl3-ttf"

[ -f "$ttfPrefix/lib/cmake/SDL3_ttf/SDL3_ttfConfig.cmake" ] && exit 0
installPackages libfreetype-dev libharfbuzz-dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
say "building SDL3_ttf from Debian's trixie source package (about a minute)"
src=$("$root/scripts/sdl3-source.sh" "$work" libsdl3-ttf) || die "could not get the SDL3_ttf source"
cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$ttfPrefix.tmp" \
  -DCMAKE_PREFIX_PATH="$cache/sdl3" -DBUILD_SHARED_LIBS=ON -DSDLTTF_VENDORED=OFF \
  -DSDLTTF_HARFBUZZ=ON -DSDLTTF_PLUTOSVG=OFF -DSDLTTF_SAMPLES=OFF -DSDLTTF_INSTALL=ON \
  >"$work/cmake.log" 2>&1 || die "SDL3_ttf configure failed: $(tail -n 5 "$work/cmake.log")"
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
  die "SDL3_ttf build failed: $(tail -n 5 "$work/build.log")"
rm -rf "$ttfPrefix.tmp"
cmake --install "$work/build" >/dev/null || die "SDL3_ttf install failed"
rm -rf "$ttfPrefix" && mv "$ttfPrefix.tmp" "$ttfPrefix"
say "SDL3_ttf installed in $ttfPrefix"
