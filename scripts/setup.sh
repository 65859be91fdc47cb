#!/usr/bin/env bash
# Installs what Pinewhistle needs to build, run and test on Debian (12 or 13): the distribution
# packages, SDL3 (the distribution's where it has one, as Debian 13 does, or else built once from
# Debian 13's source package into a per-user cache that every clone shares) and the run-time font
# in Assets/fonts/. Quick and silent when everything is already there. Elsewhere (no apt-get) it
# stops at once and says what to install by hand; PINEWHISTLE_MANUAL_SETUP=1 then tells it that
# this is done, so it only places the font.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
setupName=setup
. "$root/scripts/setup-common.sh"
sdl3Prefix="$cache/sdl3"

manualSetup() {
  cat >&2 <<'EOF'
setup: apt-get was not found, so nothing can be installed here automatically. Install by hand:
  - SDL3 3.2 or later, with its CMake package (SDL3Config.cmake)
  - CMake 3.25 or later, make, and a C++20 compiler (GCC 12 or clang 14 or later);
    clang with its libFuzzer and sanitizer runtimes for the fuzz targets
  - the stb headers (stb/stb_truetype.h, stb/stb_image_write.h)
  - GoogleTest and GoogleMock; Google Benchmark and FreeType for `make bench`
  - the X11 development headers with XTest, Xvfb, valgrind and doxygen for the tests and docs
  - the fonts, at these paths (the tests open them there):
      /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
      /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, DejaVuSans-Bold.ttf
      /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf
Then point the build at them and tell setup that it is done, for example:
  cmake --preset debug -DCMAKE_PREFIX_PATH=/opt/sdl3 -DSTB_INCLUDE_DIR=/opt/include
  PINEWHISTLE_MANUAL_SETUP=1 PINEWHISTLE_SKIP_STAGES="windows web" make test
(STB_INCLUDE_DIR is the folder holding stb/; CMAKE_PREFIX_PATH also finds GoogleTest. The
Windows and web builds take MinGW-w64, Wine, Emscripten and Chromium from Debian's packages.)
EOF
  exit 1
}

if [ "${PINEWHISTLE_MANUAL_SETUP:-}" = 1 ]; then
  placeFont
  exit 0
fi
command -v apt-get >/dev/null && command -v dpkg-query >/dev/null || manualSetup

packages=(
  build-essential cmake pkg-config dpkg-dev git
  clang clang-format clang-tidy
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxkbcommon-dev libxfixes-dev libxtst-dev libgl1 libgl1-mesa-dri
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
  fonts-roboto-unhinted fonts-dejavu-core fonts-urw-base35
  xvfb xauth x11-utils valgrind python3 doxygen
  vorbis-tools
)

haveSdl3() {
  [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] || isInstalled libsdl3-dev
}

# Read whole before it is searched: under pipefail, grep -q leaving early would fail the pipe.
distributionHasSdl3() {
  local policy
  policy=$(apt-cache policy libsdl3-dev 2>/dev/null)
  [[ "$policy" == *"Candidate: "[0-9]* ]]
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

# The fuzz targets need the sanitizer runtime of clang's own version: libclang-rt-14-dev on
# Debian 12, libclang-rt-19-dev on Debian 13.
clangRuntime() {
  local major
  major=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
  [ -n "$major" ] || die "clang is installed but does not tell its version"
  echo "libclang-rt-$major-dev"
}

installPackages "${packages[@]}"
installPackages "$(clangRuntime)"
ensureSdl3
placeFont
