#!/usr/bin/env bash
# Installs what the web build and its browser test need on Debian: Emscripten, Binaryen, Chromium
# and Python's WebSocket client from the distribution, a writable copy of Emscripten's system
# library cache, and SDL3 built once for WebAssembly (static) from the same source package as the
# desktop build, into the per-user cache that every clone shares.
# Quick and silent when everything is already there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
setupName=setup-web
. "$root/scripts/setup-common.sh"
packageCache=/usr/share/emscripten/cache

packages=(emscripten binaryen nodejs chromium python3-websocket)

# The package's cache is read-only and marked frozen; emcc reads its prebuilt system libraries and
# sysroot headers from wherever EM_CACHE points, and an empty folder there fails at once. The
# entry's name follows the package version, so an upgraded Emscripten never links against stale
# libraries.
copyEmscriptenCache() {
  local stage=$1
  [ -d "$packageCache/sysroot" ] || die "Emscripten's cache is missing at $packageCache"
  say "copying Emscripten's library cache into $emCache"
  mkdir -p "$(dirname "$stage$emCache")" && cp -a "$packageCache" "$stage$emCache" ||
    die "could not copy $packageCache"
}

haveSdl3() {
  [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] && [ -f "$sdl3Prefix/lib/libSDL3.a" ]
}

# Emscripten 3.1.6's JS optimizer (-O2 and above) mangles array destructuring into a syntax error
# that only the browser reports, so the one destructuring loop in SDL's EM_ASM code is rewritten.
patchSdl3ForOldEmscripten() {
  local runapp="$1/src/main/emscripten/SDL_sysmain_runapp.c"
  [ -f "$runapp" ] || die "SDL3 source has no $runapp"
  local loop='for (const \[key, value\] of parms) {'
  local plain='for (var entry of parms) { var key = entry[0]; var value = entry[1];'
  sed -i "s/$loop/$plain/" "$runapp"
  grep -q 'const \[' "$runapp" && die "could not patch the destructuring loop in $runapp"
  return 0
}

buildSdl3ForWeb() {
  local stage=$1 src
  say "building SDL3 for the web from Debian's trixie source package (about a minute on $jobs cores)"
  src=$("$root/scripts/sdl3-source.sh" "$stage") || die "could not get the SDL3 source"
  patchSdl3ForOldEmscripten "$src"
  emcmake cmake -S "$src" -B "$stage/build" -DCMAKE_INSTALL_PREFIX="$sdl3Prefix" \
    -DCMAKE_C_FLAGS="-include $webSdl3Header" "${sdl3WebOptions[@]}" \
    >"$stage/cmake.log" 2>&1 || die "SDL3 configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$jobs" >"$stage/build.log" 2>&1 ||
    die "SDL3 build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" >/dev/null || die "SDL3 install failed"
}

installPackages "${packages[@]}"
# The web entries are named after the Emscripten release, known once it is installed.
emCache=$(cacheEntry emscripten-cache)
sdl3Prefix=$(cacheEntry sdl3-web)
makeCacheEntry emscripten-cache copyEmscriptenCache || die "Emscripten's cache could not be made"
# Debian's acorn, which the JS optimizer loads, lives outside Node's default module path.
export EM_CACHE="$emCache" NODE_PATH=/usr/share/nodejs
if ! haveSdl3; then
  makeCacheEntry sdl3-web buildSdl3ForWeb || die "SDL3 for the web could not be made"
  say "SDL3 for the web installed in $sdl3Prefix"
fi
haveSdl3 || die "SDL3 for the web is still missing after setup"
"$root/scripts/deps/imgui.sh"
"$root/scripts/deps/box2d.sh" web
"$root/scripts/deps/shaping.sh" web
"$root/scripts/deps/map-libraries.sh" web
