#!/usr/bin/env bash
# The per-user cache that every clone on the machine shares: where it is, what each of its entries
# is made with, and how an entry is made. Sourced by the setup scripts; run as
#   cache.sh ENTRY...
# it prints each entry's folder, one a line, for the build files (CMake, the Makefile, the test
# scripts), so the folder is worked out here alone.
#
# An entry's folder name carries a short hash of its configuration: a changed configuration is a
# new entry beside the old one, which stays usable for clones that still name it (and may be
# removed by hand once none does).

pinewhistleCache="${XDG_CACHE_HOME:-$HOME/.cache}/pinewhistle"

# SDL3 for this machine, loading PipeWire, PulseAudio or ALSA (whichever the player's machine has),
# libdecor (window decorations on Wayland), libudev (gamepads plugged in while the game runs) and
# D-Bus (the IBus and Fcitx input methods for typed text) at run time, as SDL does by default;
# setup checks that they made it into the build.
sdl3Options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF
  -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON
  -DSDL_WAYLAND_LIBDECOR=ON -DSDL_PIPEWIRE=ON -DSDL_PULSEAUDIO=ON -DSDL_ALSA=ON -DSDL_LIBUDEV=ON
  -DSDL_DBUS=ON -DSDL_IBUS=ON)
# The drivers the SDL3 of this machine must report, checked by scripts/sdl3-drivers.c, and the
# libraries it must name for loading.
sdl3AudioDrivers=(pipewire pulseaudio alsa)
sdl3VideoDrivers=(x11 wayland)
sdl3LoadedLibraries=(libdecor-0.so libudev.so libdbus-1.so)

# SDL's subsystems that no game on the engine can start stay out of the web build: each is code the
# page downloads for nothing. Audio and joysticks (with gamepads) stay in. SDL 3.2's joystick code
# refers to its virtual-joystick driver whatever the options (SDL_joystick.c), and that driver is
# built only with the HIDAPI option on: HIDAPI is on, its joystick drivers and libusb stay out.
sdl3WebOptions=(-DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TESTS=OFF
  -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF -DSDL_GPU=OFF -DSDL_CAMERA=OFF
  -DSDL_HAPTIC=OFF -DSDL_HIDAPI=ON -DSDL_HIDAPI_JOYSTICK=OFF -DSDL_HIDAPI_LIBUSB=OFF
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_DIALOG=OFF)

# Debian's +ds source drops SDL's precompiled Direct3D shader headers, so the Direct3D renderers
# cannot be built from it; OpenGL and the software renderer remain, which is all the engine uses.
# Audio is WASAPI, as SDL builds it for Windows.
sdl3WindowsOptions=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF
  -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF -DSDL_RENDER_D3D=OFF
  -DSDL_RENDER_D3D11=OFF -DSDL_RENDER_D3D12=OFF)
gtestWindowsOptions=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON)

# SDL3_ttf for the benchmarks (scripts/setup-bench.sh), with the distribution's FreeType and
# HarfBuzz.
sdl3TtfOptions=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DSDLTTF_VENDORED=OFF
  -DSDLTTF_HARFBUZZ=ON -DSDLTTF_PLUTOSVG=OFF -DSDLTTF_SAMPLES=OFF -DSDLTTF_INSTALL=ON)

# Box2D, static on every target with no fused multiply-add contraction (scripts/deps/box2d.sh).
box2dOptions=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF
  -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  -DCMAKE_CXX_FLAGS=-ffp-contract=off)
# The shaper's libraries for Windows and the web (scripts/deps/shaping.sh), built from Debian 12's
# source packages at the versions its Linux packages have.
shapingOptions=(-DCMAKE_BUILD_TYPE=MinSizeRel)
shapingFribidiVersion=1.0.8
shapingVersions="harfbuzz 6.0.0 fribidi $shapingFribidiVersion bookworm"

emscriptenVersion() { dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true; }
# The header forced into SDL's web build (scripts/setup-web.sh) is part of its configuration.
webSdl3Header=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/EmJsDeps.h

# What an entry is made from. Objects of one Emscripten release do not promise to link with
# another's, so the web entries name the release.
cacheConfiguration() {
  case "$1" in
  sdl3) echo "${sdl3Options[*]} audio ${sdl3AudioDrivers[*]} video ${sdl3VideoDrivers[*]}" \
    "loads ${sdl3LoadedLibraries[*]}" ;;
  sdl3-web) echo "${sdl3WebOptions[*]} emscripten $(emscriptenVersion) $(sha256sum <"$webSdl3Header")" ;;
  sdl3-windows) echo "${sdl3WindowsOptions[*]}" ;;
  gtest-windows) echo "${gtestWindowsOptions[*]}" ;;
  sdl3-ttf) echo "${sdl3TtfOptions[*]}" ;;
  shaping-windows) echo "${shapingOptions[*]} $shapingVersions" ;;
  shaping-web) echo "${shapingOptions[*]} $shapingVersions emscripten $(emscriptenVersion)" ;;
  emscripten-cache) echo "emscripten $(emscriptenVersion)" ;;
  box2d | box2d-windows) echo "${box2dOptions[*]}" ;;
  box2d-web) echo "${box2dOptions[*]} emscripten $(emscriptenVersion)" ;;
  wine-prefix) echo "debugger off, windows unmanaged" ;;
  stb-windows) echo "a link to /usr/include/stb" ;;
  imgui-source) echo "imgui 1.90 core sources of trixie" ;;
  map-libraries-windows) echo "pugixml zlib zstd static, trixie sources, mingw posix" ;;
  map-libraries-web) echo "pugixml zlib zstd static, trixie sources, emscripten $(emscriptenVersion)" ;;
  *) return 1 ;;
  esac
}

# The folder of the named entry.
cacheEntry() {
  local configuration hash
  configuration=$(cacheConfiguration "$1") || { echo "cache: unknown entry $1" >&2; return 1; }
  hash=$(printf '%s' "$configuration" | sha256sum | cut -c1-10)
  echo "$pinewhistleCache/$1-$hash"
}

# Makes the named entry with `BUILDER STAGE` unless it exists. BUILDER installs as if STAGE were the
# file system's root (DESTDIR), so every file already has its final path (sdl3.pc, the CMake
# package), and the entry is then moved into place by one rename. A lock per entry makes a second
# setup wait and then find the entry made; a setup stopped half-way leaves only its staging
# folder, which the next one removes before it starts. The builder does not inherit the lock, so a
# server it leaves running (Wine's) cannot hold it.
makeCacheEntry() {
  local name=$1 builder=$2 entry stage lock status
  entry=$(cacheEntry "$name") || return 1
  [ -d "$entry" ] && return 0
  mkdir -p "$pinewhistleCache/.staging" || return 1
  stage="$pinewhistleCache/.staging/$(basename "$entry")"
  exec {lock}>"$stage.lock"
  flock "$lock"
  if [ -d "$entry" ]; then
    exec {lock}>&-
    return 0
  fi
  rm -rf "$stage" && mkdir -p "$stage" || { exec {lock}>&-; return 1; }
  status=0
  "$builder" "$stage" {lock}>&- || status=$?
  if [ "$status" -eq 0 ]; then
    if [ -d "$stage$entry" ]; then mv "$stage$entry" "$entry" || status=1; else
      echo "cache: $builder made nothing in $stage$entry" >&2
      status=1
    fi
  fi
  rm -rf "$stage"
  exec {lock}>&-
  return "$status"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -ge 1 ] || { echo "usage: cache.sh ENTRY..." >&2; exit 2; }
  for name in "$@"; do cacheEntry "$name"; done
fi
