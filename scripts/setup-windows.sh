#!/usr/bin/env bash
# Installs what the Windows build needs on Debian: MinGW-w64 (posix thread model) and Wine from
# the distribution, then SDL3 and GoogleTest cross-built once for x86_64 Windows and a Wine prefix
# for running the results, all in the per-user cache that every clone shares. The three cached
# parts are made side by side, since SDL3's configure step spends most of its time waiting on one
# header check after another. Quick and silent when everything is already there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
setupName=setup-windows
. "$root/scripts/setup-common.sh"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
sdl3Prefix="$cache/sdl3-windows"
gtestPrefix="$cache/gtest-windows"
winePrefix="$cache/wine-prefix"
stbRoot="$cache/stb-windows"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
# Written last into the prefix, so a prefix left half made by an interrupted run is made again.
wineReady="$winePrefix/.pinewhistle-ready"


# The fonts are the program's and the unit tests'; the Windows build finds them where the Linux
# one does.
packages=(cmake make libstb-dev g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-utils
  fonts-roboto-unhinted fonts-dejavu-core fonts-urw-base35)

haveSdl3() { [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] && [ -f "$sdl3Prefix/bin/SDL3.dll" ]; }
haveGtest() { [ -f "$gtestPrefix/lib/cmake/GTest/GTestConfig.cmake" ]; }
haveWinePrefix() { [ -f "$wineReady" ]; }

# Installs a finished build under a staging root first and moves it into place, so an interrupted
# run never leaves a prefix that looks complete; the files keep their final paths (sdl3.pc).
installInto() {
  local build=$1 prefix=$2 stage=$1/stage
  DESTDIR="$stage" cmake --install "$build" --strip >/dev/null || return 1
  rm -rf "$prefix" && mkdir -p "$(dirname "$prefix")" && mv "$stage$prefix" "$prefix"
}

# Debian's +ds source drops SDL's precompiled Direct3D shader headers, so the Direct3D renderers
# cannot be built from it; OpenGL and the software renderer remain, which is all the engine uses.
buildSdl3() {
  local work=$1 src
  src=$("$root/scripts/sdl3-source.sh" "$work") || die "could not get the SDL3 source"
  cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sdl3Prefix" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TESTS=OFF \
    -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF \
    -DSDL_RENDER_D3D=OFF -DSDL_RENDER_D3D11=OFF -DSDL_RENDER_D3D12=OFF \
    >"$work/cmake.log" 2>&1 || die "SDL3 configure failed: $(tail -n 5 "$work/cmake.log")"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    die "SDL3 build failed: $(tail -n 5 "$work/build.log")"
  installInto "$work/build" "$sdl3Prefix" || die "SDL3 install failed"
}

buildGtest() {
  local work=$1
  cmake -S /usr/src/googletest -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtestPrefix" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    >"$work/cmake.log" 2>&1 || die "GoogleTest configure failed: $(tail -n 5 "$work/cmake.log")"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    die "GoogleTest build failed: $(tail -n 5 "$work/build.log")"
  installInto "$work/build" "$gtestPrefix" || die "GoogleTest install failed"
}

# The prefix the Windows tests run in. Wine's own debugger catches a crash and the process then
# exits with status 0, so the debugger is switched off and a crash stays a failure. Without a
# window manager Wine waits 2 s whenever a window is destroyed unless its windows are unmanaged.
# The Mono and Gecko installers are skipped, and every Wine process writes to /dev/null, because
# the server and services Wine leaves running would otherwise hold the caller's pipes open.
makeWinePrefix() {
  export WINEPREFIX="$winePrefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A server still running on a half-made prefix would keep its files busy.
  [ -d "$winePrefix" ] && { "$wineserver" -k >/dev/null 2>&1 </dev/null || true; }
  rm -rf "$winePrefix" && mkdir -p "$winePrefix"
  "$wineserver" -p >/dev/null 2>&1 </dev/null || die "wineserver did not start"
  "$wine" wineboot --init >/dev/null 2>&1 </dev/null || die "wineboot failed"
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
    /d '' /f >/dev/null 2>&1 </dev/null || die "could not switch off Wine's debugger"
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 </dev/null || die "could not make Wine's windows unmanaged"
  # The registry reaches the prefix's files only when the server shuts down.
  "$wineserver" -k >/dev/null 2>&1 </dev/null || true
  "$wineserver" -w >/dev/null 2>&1 </dev/null || true
  grep -q '^"Debugger"=""' "$winePrefix/system.reg" || die "Wine's debugger is still on in $winePrefix"
  grep -q '^"Managed"="N"' "$winePrefix/user.reg" || die "Wine's windows are still managed in $winePrefix"
  touch "$wineReady"
}

# stb's headers are the same for every target, but the cross build searches only the Windows
# roots, and /usr/include as a whole must stay out of it (glibc's headers would shadow MinGW's).
# A root holding nothing but a link to Debian's stb folder lets the build find them alone.
linkStb() {
  [ -L "$stbRoot/include/stb" ] && [ "$(readlink "$stbRoot/include/stb")" = /usr/include/stb ] && return 0
  mkdir -p "$stbRoot/include" && ln -sfn /usr/include/stb "$stbRoot/include/stb"
}

work=""
makeCachedParts() {
  local jobs=() names=() failed=0 i list
  haveSdl3 && haveGtest && haveWinePrefix && return 0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if ! haveSdl3; then
    mkdir "$work/sdl3" && { buildSdl3 "$work/sdl3" & } && jobs+=($!) && names+=("SDL3")
  fi
  if ! haveGtest; then
    mkdir "$work/gtest" && { buildGtest "$work/gtest" & } && jobs+=($!) && names+=("GoogleTest")
  fi
  if ! haveWinePrefix; then
    { makeWinePrefix & } && jobs+=($!) && names+=("a Wine prefix")
  fi
  list=$(printf ', %s' "${names[@]}")
  say "making ${list:2} for Windows in $cache (about a minute)"
  for i in "${!jobs[@]}"; do wait "${jobs[$i]}" || failed=1; done
  [ "$failed" -eq 0 ] || die "the Windows setup failed"
  if ! { haveSdl3 && haveGtest && haveWinePrefix; }; then die "the Windows setup is still incomplete"; fi
}

# The program opens its font in Assets/fonts/ beside it; setup.sh places the same copy.
installPackages "${packages[@]}"
linkStb
placeFont
makeCachedParts
