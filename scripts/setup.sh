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

manualSetup() {
  cat >&2 <<'EOF'
setup: apt-get was not found, so nothing can be installed here automatically. Install by hand:
  - SDL3 3.2 or later, with its CMake package (SDL3Config.cmake), built with the PipeWire,
    PulseAudio and ALSA audio drivers and the X11 and Wayland video drivers
  - CMake 3.25 or later, make, and a C++20 compiler (GCC 12 or clang 14 or later);
    clang with its libFuzzer and sanitizer runtimes for the fuzz targets
  - the stb headers (stb/stb_truetype.h, stb/stb_image_write.h)
  - GoogleTest and GoogleMock; Google Benchmark and FreeType for `make bench`
  - the X11 development headers with XTest, Xvfb, valgrind, strace and doxygen for the tests
    and docs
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
  # lld links the debug build's programs in half the time of GNU ld (make check relinks eight).
  clang clang-format clang-tidy lld
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxkbcommon-dev libxfixes-dev libxtst-dev libgl1 libgl1-mesa-dri
  # What SDL3's own build (Debian 12) compiles its audio, Wayland, gamepad and input method support
  # against; SDL loads the libraries themselves at run time.
  libpipewire-0.3-dev libpulse-dev libasound2-dev
  libwayland-dev wayland-protocols libdecor-0-dev libudev-dev libdbus-1-dev libibus-1.0-dev
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
  # The tile-map readers: JSON, XML, and zlib, gzip and zstd data.
  nlohmann-json3-dev libpugixml-dev zlib1g-dev libzstd-dev
  fonts-roboto-unhinted fonts-dejavu-core fonts-urw-base35
  # Shaping (HarfBuzz 6.0, FriBidi 1.0.8) and the Noto fonts its tests and example draw with.
  libharfbuzz-dev libfribidi-dev fonts-noto-core
  xvfb xauth x11-utils valgrind python3 doxygen
  # The Ogg Vorbis encoder that makes the sound tests' and examples' music from their own samples.
  vorbis-tools
  # Traces a real save's system calls, to see each file and its folder synced around the rename.
  strace
)

sdl3Prefix=$(cacheEntry sdl3)

haveSdl3() {
  [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] || isInstalled libsdl3-dev
}

# Read whole before it is searched: under pipefail, grep -q leaving early would fail the pipe.
distributionHasSdl3() {
  local policy
  policy=$(apt-cache policy libsdl3-dev 2>/dev/null)
  [[ "$policy" == *"Candidate: "[0-9]* ]]
}

# Fails unless the SDL3 whose headers and library the compiler flags name reports every audio and
# video driver the engine promises: SDL's configure leaves out quietly what it does not find.
checkSdl3Drivers() {
  local work=$1 drivers kind driver line missing=()
  shift
  cc -o "$work/sdl3-drivers" "$root/scripts/sdl3-drivers.c" "$@" >"$work/drivers.log" 2>&1 ||
    die "could not build the SDL3 driver check: $(tail -n 5 "$work/drivers.log")"
  drivers=$("$work/sdl3-drivers") || die "the SDL3 driver check failed to run"
  for kind in audio video; do
    local -n wanted="sdl3${kind^}Drivers"
    line=" $(grep "^$kind " <<<"$drivers") "
    for driver in "${wanted[@]}"; do
      [[ "$line" == *" $driver "* ]] || missing+=("$kind driver $driver")
    done
  done
  [ ${#missing[@]} -eq 0 ] ||
    die "SDL3 lacks the ${missing[*]} (it has: $(tr '\n' ' ' <<<"$drivers"))"
}

# Builds SDL3 for this machine from the next Debian release's source package into the staging
# root given, and checks its drivers there.
buildSdl3FromSource() {
  local stage=$1 src
  say "building SDL3 from Debian's trixie source package (about a minute on $jobs cores)"
  src=$("$root/scripts/sdl3-source.sh" "$stage") || die "could not get the SDL3 source"
  cmake -S "$src" -B "$stage/build" -DCMAKE_INSTALL_PREFIX="$sdl3Prefix" "${sdl3Options[@]}" \
    >"$stage/cmake.log" 2>&1 || die "SDL3 configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$jobs" >"$stage/build.log" 2>&1 ||
    die "SDL3 build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" >/dev/null || die "SDL3 install failed"
  checkSdl3Drivers "$stage" -I"$stage$sdl3Prefix/include" -L"$stage$sdl3Prefix/lib" -lSDL3 \
    -Wl,-rpath,"$stage$sdl3Prefix/lib"
  # What SDL loads at run time leaves no driver to report (Wayland without libdecor still reports
  # its driver, but gives windows no decorations on GNOME): the library names it loads are looked for.
  local library
  for library in "${sdl3LoadedLibraries[@]}"; do
    grep -qaF "$library" "$stage$sdl3Prefix/lib/libSDL3.so" || die "SDL3 was built without $library"
  done
}

# The distribution's SDL3 is checked once, when setup installs it.
# Its folder is not local: the EXIT trap that removes it runs after the function has returned.
installDistributionSdl3() {
  installPackages libsdl3-dev
  driverCheck=$(mktemp -d)
  trap 'rm -rf "$driverCheck"' EXIT
  # shellcheck disable=SC2046
  checkSdl3Drivers "$driverCheck" $(pkg-config --cflags --libs sdl3)
}

ensureSdl3() {
  haveSdl3 && return 0
  if distributionHasSdl3; then
    installDistributionSdl3
  else
    makeCacheEntry sdl3 buildSdl3FromSource || die "SDL3 could not be made in $sdl3Prefix"
    say "SDL3 installed in $sdl3Prefix"
  fi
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
"$root/scripts/deps/imgui.sh"
"$root/scripts/deps/box2d.sh" linux
