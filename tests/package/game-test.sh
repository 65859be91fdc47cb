#!/usr/bin/env bash
# A game outside the engine's tree, from the template to what its players get:
#   game-test.sh TARGET...   (linux, windows, web)
# installs the engine's packages for each target from build/debug, build/windows and build/web
# into a temporary prefix whose path holds a space, copies examples/template/ into a temporary
# folder as `make new-game` does, and runs the template's own Makefile against those packages.
# linux: the archive is unpacked elsewhere, its program must name only $ORIGIN/lib as its run
# path, and it is run on Xvfb with an empty home, no library path and its working directory
# elsewhere (build/debug's ShippedGameTest: window, frames, its own libSDL3, exit 0 on a close
# request). windows: the zip is unpacked and run under Wine on Xvfb through the package's own Wine
# runner (build/debug's ShippedWindowsGameTest: the square's pixels, exit 0 on a close request),
# and the clone's toolchain file must find the package through CMAKE_PREFIX_PATH. web: the zip's
# folder is served and opened in headless Chromium (shipped_web.py: title, pixels, clean console).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages="$work/pine whistle"
game="$work/game"
make -s -C "$root" new-game DIR="$game" >/dev/null

# The archive's single folder, unpacked into a folder of its own.
unpack() {
  mkdir -p "$work/player-$1"
  cmake -E chdir "$work/player-$1" cmake -E tar xf "$2"
  find "$work/player-$1" -mindepth 1 -maxdepth 1 -type d
}

linux() {
  cmake --install "$root/build/debug" --prefix "$packages/linux" >/dev/null
  make -s -C "$game" dist PINEWHISTLE="$packages" JOBS="$jobs"
  local folder
  folder=$(unpack linux "$game"/build/linux/mygame-1.0.0-linux-x86_64.tar.gz)
  for file in mygame lib/libSDL3.so.0 assets/fonts/Roboto-Bold.ttf assets/credits.txt mygame.desktop; do
    [ -f "$folder/$file" ] || { echo "the Linux archive has no $file" >&2; return 1; }
  done
  local runpath
  runpath=$(readelf -d "$folder/mygame" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/lib' ] || { echo "the game's run path is '$runpath', not \$ORIGIN/lib" >&2; return 1; }
  PINEWHISTLE_SHIPPED_GAME="$folder/mygame" "$root/build/debug/tests/e2e/pinewhistle_e2e_tests" \
    --gtest_filter='ShippedGameTest.*' --gtest_brief=1
  echo "linux: $(stat -c %s "$game"/build/linux/mygame-*.tar.gz) bytes, ran from the archive"
}

windows() {
  cmake --install "$root/build/windows" --prefix "$packages/windows" >/dev/null
  make -s -C "$game" windows PINEWHISTLE="$packages" JOBS="$jobs"
  local zip
  zip=$(echo "$game"/build/windows/mygame-1.0.0-windows-x86_64.zip)
  unzip -p "$zip" mygame-1.0.0-windows-x86_64/README.txt | grep -q $'\r$' ||
    { echo "the Windows README has no CRLF line ends" >&2; return 1; }
  PINEWHISTLE_SHIPPED_WINDOWS_ZIP="$zip" WINE_RUN_LINGER=2 \
    PINEWHISTLE_SHIPPED_WINE_RUN="$packages/windows/lib/cmake/Pinewhistle/scripts/wine-run.sh" \
    "$root/build/debug/tests/wine/pinewhistle_wine_tests" --gtest_filter='ShippedWindowsGameTest.*' \
    --gtest_brief=1
  echo "windows: $(stat -c %s "$zip") bytes, ran from the zip under Wine"
  # The clone's own toolchain file finds a package named on CMAKE_PREFIX_PATH as well.
  cmake -S "$game" -B "$work/prefix-path" -DCMAKE_PREFIX_PATH="$packages/windows" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
  grep -qxF "Pinewhistle_DIR:PATH=$packages/windows/lib/cmake/Pinewhistle" "$work/prefix-path/CMakeCache.txt" ||
    { echo "the toolchain did not look on CMAKE_PREFIX_PATH" >&2; return 1; }
}

web() {
  cmake --install "$root/build/web" --prefix "$packages/web" >/dev/null
  make -s -C "$game" web PINEWHISTLE="$packages" JOBS="$jobs"
  local zip
  zip=$(echo "$game"/build/web/mygame-1.0.0-web.zip)
  /usr/bin/python3 "$root/tests/package/shipped_web.py" "$zip"
  echo "web: $(stat -c %s "$zip") bytes, ran in headless Chromium"
}

for target in "$@"; do
  "$target"
done
