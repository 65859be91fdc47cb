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
sdl3Prefix=$(cacheEntry sdl3-windows)
gtestPrefix=$(cacheEntry gtest-windows)
winePrefix=$(cacheEntry wine-prefix)
stbRoot=$(cacheEntry stb-windows)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

# The fonts are the program's and the unit tests'; the Windows build finds them where the Linux
# one does.
packages=(cmake make libstb-dev g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-utils
  fonts-roboto-unhinted fonts-dejavu-core fonts-urw-base35 unzip)

haveSdl3() { [ -f "$sdl3Prefix/lib/cmake/SDL3/SDL3Config.cmake" ] && [ -f "$sdl3Prefix/bin/SDL3.dll" ]; }
haveGtest() { [ -f "$gtestPrefix/lib/cmake/GTest/GTestConfig.cmake" ]; }
haveWinePrefix() { [ -f "$winePrefix/system.reg" ]; }
haveStb() { [ -L "$stbRoot/include/stb" ]; }

# The two builds run side by side and share the JOBS cores: SDL3's is the long one.
if [ "$jobs" -gt 1 ]; then sdl3Jobs=$((jobs - 1)); else sdl3Jobs=1; fi

# Builds and installs the CMake project in source with the given options into the staging root
# given; the files keep their final paths below prefix (sdl3.pc, the CMake packages).
buildInto() {
  local stage=$1 name=$2 source=$3 prefix=$4 buildJobs=$5
  shift 5
  cmake -S "$source" -B "$stage/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$stage/cmake.log" 2>&1 ||
    die "$name configure failed: $(tail -n 5 "$stage/cmake.log")"
  cmake --build "$stage/build" -j "$buildJobs" >"$stage/build.log" 2>&1 ||
    die "$name build failed: $(tail -n 5 "$stage/build.log")"
  DESTDIR="$stage" cmake --install "$stage/build" --strip >/dev/null || die "$name install failed"
}

buildSdl3() {
  local stage=$1 src
  src=$("$root/scripts/sdl3-source.sh" "$stage") || die "could not get the SDL3 source"
  buildInto "$stage" SDL3 "$src" "$sdl3Prefix" "$sdl3Jobs" "${sdl3WindowsOptions[@]}"
}

buildGtest() {
  buildInto "$1" GoogleTest /usr/src/googletest "$gtestPrefix" 1 "${gtestWindowsOptions[@]}"
}

# The prefix the Windows tests run in. Wine's own debugger catches a crash and the process then
# exits with status 0, so the debugger is switched off and a crash stays a failure. Without a
# window manager Wine waits 2 s whenever a window is destroyed unless its windows are unmanaged.
# The Mono and Gecko installers are skipped, and every Wine process writes to /dev/null, because
# the server and services Wine leaves running would otherwise hold the caller's pipes open.
makeWinePrefix() {
  local prefix=$1$winePrefix
  export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$prefix"
  "$wineserver" -p >/dev/null 2>&1 </dev/null || die "wineserver did not start"
  "$wine" wineboot --init >/dev/null 2>&1 </dev/null || die "wineboot failed"
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
    /d '' /f >/dev/null 2>&1 </dev/null || die "could not switch off Wine's debugger"
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 </dev/null || die "could not make Wine's windows unmanaged"
  # The registry reaches the prefix's files only when the server shuts down, and the prefix is
  # moved into place only once no server holds it.
  "$wineserver" -k >/dev/null 2>&1 </dev/null || true
  "$wineserver" -w >/dev/null 2>&1 </dev/null || true
  grep -q '^"Debugger"=""' "$prefix/system.reg" || die "Wine's debugger is still on in $prefix"
  grep -q '^"Managed"="N"' "$prefix/user.reg" || die "Wine's windows are still managed in $prefix"
}

# stb's headers are the same for every target, but the cross build searches only the Windows
# roots, and /usr/include as a whole must stay out of it (glibc's headers would shadow MinGW's).
# A root holding nothing but a link to Debian's stb folder lets the build find them alone.
linkStb() {
  mkdir -p "$1$stbRoot/include" && ln -s /usr/include/stb "$1$stbRoot/include/stb"
}

makeCachedParts() {
  local pids=() names=() failed=0 i list
  haveSdl3 && haveGtest && haveWinePrefix && return 0
  if ! haveSdl3; then
    { makeCacheEntry sdl3-windows buildSdl3 & } && pids+=($!) && names+=("SDL3")
  fi
  if ! haveGtest; then
    { makeCacheEntry gtest-windows buildGtest & } && pids+=($!) && names+=("GoogleTest")
  fi
  if ! haveWinePrefix; then
    { makeCacheEntry wine-prefix makeWinePrefix & } && pids+=($!) && names+=("a Wine prefix")
  fi
  list=$(printf ', %s' "${names[@]}")
  say "making ${list:2} for Windows in $cache (about a minute)"
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed=1; done
  [ "$failed" -eq 0 ] || die "the Windows setup failed"
  if ! { haveSdl3 && haveGtest && haveWinePrefix; }; then die "the Windows setup is still incomplete"; fi
}

# The program opens its font in Assets/fonts/ beside it; setup.sh places the same copy.
installPackages "${packages[@]}"
haveStb || makeCacheEntry stb-windows linkStb || die "could not link stb's headers in $stbRoot"
placeFont
makeCachedParts
"$root/scripts/deps/imgui.sh"
"$root/scripts/deps/box2d.sh" windows
"$root/scripts/deps/shaping.sh" windows
"$root/scripts/deps/map-libraries.sh" windows
