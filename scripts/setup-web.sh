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
emCache="$cache/emscripten-cache"
sdl3Prefix="$cache/sdl3-web"
packageCache=/usr/share/emscripten/cache

packages=(emscripten binaryen nodejs chromium python3-websocket)

emscriptenVersion() { dpkg-query -W -f='${Version}' emscripten; }

# The package's cache is read-only and marked frozen; emcc reads its prebuilt system libraries and
# sysroot headers from wherever EM_CACHE points, and an empty folder there fails at once. The copy
# is keyed on the package version, so an upgraded Emscripten never links against stale libraries.
ensureEmscriptenCache() {
  local stamp="$emCache/pinewhistle-emscripten.version"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(emscriptenVersion)" ] && return 0
  [ -d "$packageCache/sysroot" ] || die "Emscripten's cache is missing at $packageCache"
  say "copying Emscripten's library cache into $emCache"
  mkdir -p "$cache"
  rm -rf "$emCache.tmp"
  cp -a "$packageCache" "$emCache.tmp" || die "could not copy $packageCache"
  emscriptenVersion >"$emCache.tmp/pinewhistle-emscripten.version"
  rm -rf "$emCache" && mv "$emCache.tmp" "$emCache"
}

# SDL's subsystems that the engine never starts stay out of the web build: each is code the page
# downloads for nothing (together about a fifth of the gzipped download).
sdl3Options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TESTS=OFF -DSDL_TEST_LIBRARY=OFF
  -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF -DSDL_AUDIO=OFF -DSDL_GPU=OFF -DSDL_CAMERA=OFF
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  -DSDL_DIALOG=OFF)

# Objects from one Emscripten release do not promise to link with another's: rebuilt on upgrade,
# and when the options above change.
sdl3Stamp() { echo "$(emscriptenVersion) ${sdl3Options[*]}"; }

haveSdl3() {
  [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] && [ -f "$sdl3Prefix/lib/libSDL3.a" ] &&
    [ "$(cat "$sdl3Prefix/pinewhistle-build.stamp" 2>/dev/null)" = "$(sdl3Stamp)" ]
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
  local src
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  say "building SDL3 for the web from Debian's trixie source package (about half a minute)"
  src=$("$root/scripts/sdl3-source.sh" "$work") || die "could not get the SDL3 source"
  patchSdl3ForOldEmscripten "$src"
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$sdl3Prefix.tmp" -DCMAKE_C_FLAGS="-include $root/cmake/EmJsDeps.h" \
    "${sdl3Options[@]}" >"$work/cmake.log" 2>&1 ||
    die "SDL3 configure failed: $(tail -n 5 "$work/cmake.log")"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    die "SDL3 build failed: $(tail -n 5 "$work/build.log")"
  rm -rf "$sdl3Prefix.tmp"
  cmake --install "$work/build" >/dev/null || die "SDL3 install failed"
  sdl3Stamp >"$sdl3Prefix.tmp/pinewhistle-build.stamp"
  rm -rf "$sdl3Prefix" && mv "$sdl3Prefix.tmp" "$sdl3Prefix"
  say "SDL3 for the web installed in $sdl3Prefix"
}

installPackages "${packages[@]}"
ensureEmscriptenCache
# Debian's acorn, which the JS optimizer loads, lives outside Node's default module path.
export EM_CACHE="$emCache" NODE_PATH=/usr/share/nodejs
haveSdl3 || buildSdl3ForWeb
haveSdl3 || die "SDL3 for the web is still missing after setup"
