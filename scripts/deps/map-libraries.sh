#!/usr/bin/env bash
# The tile-map readers' compiled libraries for a cross build: pugixml, zlib and zstd built static
# from Debian's (trixie) source packages, once, into the per-user cache entry of the target:
#   map-libraries.sh windows|web
# Sourced functions of the setup scripts do the rest (cache, messages, MinGW or Emscripten).
# Linux takes Debian's own packages (scripts/setup.sh). Quick and silent when already made.
set -euo pipefail

target=${1:?usage: map-libraries.sh windows|web}
root=$(cd "$(dirname "$0")/../.." && pwd)
setupName="map-libraries ($target)"
. "$root/scripts/setup-common.sh"

entry=$(cacheEntry "map-libraries-$target")
[ -f "$entry/lib/libzstd.a" ] && exit 0

# The compilers and the CMake wrapper of the target.
crossTools() {
  case "$target" in
  windows)
    cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar ranlib=x86_64-w64-mingw32-ranlib
    cmakeRun=(cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake") ;;
  web)
    cc=emcc ar=emar ranlib=emranlib cmakeRun=(emcmake cmake) ;;
  *) die "unknown target $target" ;;
  esac
}

buildPugixml() {
  local stage=$1 src
  src=$("$root/scripts/sdl3-source.sh" "$stage/pugixml" pugixml) || die "could not get pugixml"
  "${cmakeRun[@]}" -S "$src" -B "$stage/pugixml-build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$entry" \
    -DCMAKE_INSTALL_LIBDIR=lib >"$stage/pugixml.log" 2>&1 ||
    die "pugixml configure failed: $(tail -n 5 "$stage/pugixml.log")"
  cmake --build "$stage/pugixml-build" -j "$jobs" >>"$stage/pugixml.log" 2>&1 ||
    die "pugixml build failed: $(tail -n 5 "$stage/pugixml.log")"
  DESTDIR="$stage" cmake --install "$stage/pugixml-build" >/dev/null || die "pugixml install failed"
}

# zlib's own makefile for static MinGW and Emscripten builds gives libz.a, the name FindZLIB
# looks for first.
buildZlib() {
  local stage=$1 src
  src=$("$root/scripts/sdl3-source.sh" "$stage/zlib" zlib) || die "could not get zlib"
  (cd "$src" && CC=$cc AR=$ar RANLIB=$ranlib CFLAGS="-O2" ./configure --static \
    --prefix="$entry" >"$stage/zlib.log" 2>&1 && make -j "$jobs" libz.a >>"$stage/zlib.log" 2>&1) ||
    die "zlib build failed: $(tail -n 5 "$stage/zlib.log")"
  install -D -m 644 "$src/libz.a" "$stage$entry/lib/libz.a"
  install -D -m 644 -t "$stage$entry/include" "$src/zlib.h" "$src/zconf.h"
}

# zstd's library makefile, single-threaded and without its x86-64 assembly (ELF only).
buildZstd() {
  local stage=$1 src
  src=$("$root/scripts/sdl3-source.sh" "$stage/zstd" libzstd) || die "could not get zstd"
  make -C "$src/lib" -j "$jobs" libzstd.a CC="$cc" AR="$ar" ZSTD_NO_ASM=1 \
    >"$stage/zstd.log" 2>&1 || die "zstd build failed: $(tail -n 5 "$stage/zstd.log")"
  install -D -m 644 "$src/lib/libzstd.a" "$stage$entry/lib/libzstd.a"
  install -D -m 644 -t "$stage$entry/include" "$src/lib/zstd.h" "$src/lib/zstd_errors.h" \
    "$src/lib/zdict.h"
}

buildAll() {
  local stage=$1
  buildPugixml "$stage"
  buildZlib "$stage"
  buildZstd "$stage"
}

crossTools
if [ "$target" = web ]; then
  # As scripts/setup-web.sh runs emcc: its writable library cache, Debian's acorn for its tools.
  EM_CACHE=$(cacheEntry emscripten-cache)
  export EM_CACHE NODE_PATH=/usr/share/nodejs
fi
say "building pugixml, zlib and zstd for $target from Debian's source packages"
makeCacheEntry "map-libraries-$target" buildAll || die "the map libraries for $target could not be made"
