#!/usr/bin/env bash
# The pkg-config file of the SDL3 that setup made (or installed) names folders that exist and
# hold SDL3's headers and library: a game built with `pkg-config --cflags --libs sdl3` finds them.
#   sdl3-pkgconfig-test.sh <folder of libSDL3>
set -euo pipefail
libraryFolder=${1:?usage: sdl3-pkgconfig-test.sh LIBRARY_FOLDER}
fail() { echo "sdl3-pkgconfig-test: $*" >&2; exit 1; }

export PKG_CONFIG_PATH="$libraryFolder/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
flags=$(pkg-config --cflags --libs sdl3) || fail "pkg-config finds no sdl3 in $libraryFolder/pkgconfig"
includes=0
libraries=0
for flag in $flags; do
  case "$flag" in
  -I*)
    # A distribution's file also names the folders of what SDL3 was built with (PipeWire's, say).
    [ -d "${flag#-I}" ] || fail "$flag names no folder (flags: $flags)"
    if [ -f "${flag#-I}/SDL3/SDL.h" ]; then includes=$((includes + 1)); fi ;;
  -L*)
    compgen -G "${flag#-L}/libSDL3.*" >/dev/null || fail "$flag holds no libSDL3 (flags: $flags)"
    libraries=$((libraries + 1)) ;;
  esac
done
# The distribution's SDL3 lives on the compiler's own paths, where pkg-config names none.
if [ "$includes" -eq 0 ] && [ ! -f /usr/include/SDL3/SDL.h ]; then fail "no include folder in: $flags"; fi
if [ "$libraries" -eq 0 ] && ! compgen -G "$libraryFolder/libSDL3.*" >/dev/null; then fail "no library folder in: $flags"; fi
echo "sdl3-pkgconfig-test: $flags"
