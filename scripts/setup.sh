#!/usr/bin/env bash
# Installs what Pinewhistle needs to build, run and test on Debian: the distribution packages,
# SDL3 (from the distribution, or built once from the next release's source package into a
# per-user cache that every clone shares) and the run-time font in Assets/fonts/.
# Quick and silent when everything is already there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
setupName=setup
. "$root/scripts/setup-common.sh"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pinewhistle"
sdl3Prefix="$cache/sdl3"

packages=(
  build-essential cmake pkg-config dpkg-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxkbcommon-dev libxfixes-dev libxtst-dev libgl1 libgl1-mesa-dri
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
  fonts-roboto-unhinted fonts-dejavu-core fonts-urw-base35
  xvfb xauth x11-utils valgrind python3 doxygen
)

haveSdl3() {
  [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] || isInstalled libsdl3-dev
}

distributionHasSdl3() {
  apt-cache policy libsdl3-dev 2>/dev/null | grep -q 'Candidate: [0-9]'
}

# Builds SDL3 for this machine from the next Debian release's source package.
buildSdl3FromSource() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  say "building SDL3 from Debian's trixie source package (about a minute)"
  local src
  src=$("$root/scripts/sdl3-source.sh" "$work") || die "could not get the SDL3 source"
  cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl3Prefix.tmp" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF \
    -DSDL_INSTALL_DOCS=OFF >"$work/cmake.log" 2>&1 || die "SDL3 configure failed: $(tail -n 5 "$work/cmake.log")"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    die "SDL3 build failed: $(tail -n 5 "$work/build.log")"
  rm -rf "$sdl3Prefix.tmp"
  cmake --install "$work/build" >/dev/null || die "SDL3 install failed"
  rm -rf "$sdl3Prefix" && mv "$sdl3Prefix.tmp" "$sdl3Prefix"
  say "SDL3 installed in $sdl3Prefix"
}

ensureSdl3() {
  haveSdl3 && return 0
  if distributionHasSdl3; then installPackages libsdl3-dev; else buildSdl3FromSource; fi
  haveSdl3 || die "SDL3 is still missing after setup"
}

installPackages "${packages[@]}"
ensureSdl3
placeFont
