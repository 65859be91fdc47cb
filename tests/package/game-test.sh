#!/usr/bin/env bash
# A game outside the engine's tree, from the template to what its players get:
#   game-test.sh TARGET...   (linux, windows, web)
# installs the engine's packages for each target from build/debug, build/windows and build/web
# and moves them into a temporary prefix whose path holds a space (a package works where it is
# moved), makes the template game into a temporary folder with `make new-game` (which must refuse
# a folder holding a game with one line and leave it as it was), and runs the game's own Makefile
# against those packages.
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

# The package of the build folder, installed in one place and moved to $packages/<target>.
installPackage() {
  cmake --install "$root/build/$1" --prefix "$work/installed/$2" >/dev/null
  mkdir -p "$packages"
  mv "$work/installed/$2" "$packages/$2"
}

# Fails unless the command fails with exactly one line on standard error that holds the text,
# besides make's own line naming the target that failed.
refused() {
  local text=$1 errors status=0
  shift
  errors=$("$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -ne 0 ] || { echo "accepted: $*" >&2; return 1; }
  errors=$(printf '%s\n' "$errors" | grep -Ev '^make(\[[0-9]+\])?: \*\*\*' || true)
  [ "$(printf '%s\n' "$errors" | wc -l)" -eq 1 ] && [[ "$errors" == *"$text"* ]] ||
    { printf 'not one line with "%s" from %s:\n%s\n' "$text" "$*" "$errors" >&2; return 1; }
}

# A second game into the same folder is refused and leaves the first as it was.
before=$(cd "$game" && find . -type f -exec sha256sum {} + | sort)
refused "is not empty" make -s -C "$root" new-game DIR="$game"
[ "$(cd "$game" && find . -type f -exec sha256sum {} + | sort)" = "$before" ] ||
  { echo "make new-game changed the game it refused to overwrite" >&2; exit 1; }
refused "needs DIR" make -s -C "$root" new-game
# The game's Makefile without the engine's package says where it looked and how to install it.
refused "no Pinewhistle Linux package in $work/none/linux" make -s -C "$game" linux PINEWHISTLE="$work/none"

# Packs the game again by the make target after deleting a file from its assets/, and fails
# when the archive (listed by the command) still holds it; the file is put back.
shipsWhatIsThere() {
  local target=$1 archive=$2
  shift 2
  mv "$game/assets/credits.txt" "$work/credits.txt"
  make -s -C "$game" "$target" PINEWHISTLE="$packages" JOBS="$jobs"
  local listed
  listed=$("$@" "$archive")
  mv "$work/credits.txt" "$game/assets/credits.txt"
  if grep -q 'assets/credits.txt' <<<"$listed"; then
    echo "$target still ships assets/credits.txt after it was deleted" >&2
    return 1
  fi
}

# The archive's single folder, unpacked into a folder of its own.
unpack() {
  mkdir -p "$work/player-$1"
  cmake -E chdir "$work/player-$1" cmake -E tar xf "$2"
  find "$work/player-$1" -mindepth 1 -maxdepth 1 -type d
}

linux() {
  installPackage debug linux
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
  shipsWhatIsThere dist "$game"/build/linux/mygame-1.0.0-linux-x86_64.tar.gz tar tzf
  echo "linux: $(stat -c %s "$game"/build/linux/mygame-*.tar.gz) bytes, ran from the archive"
}

windows() {
  installPackage windows windows
  make -s -C "$game" windows PINEWHISTLE="$packages" JOBS="$jobs"
  local zip
  zip=$(echo "$game"/build/windows/mygame-1.0.0-windows-x86_64.zip)
  unzip -p "$zip" mygame-1.0.0-windows-x86_64/README.txt | grep -q $'\r$' ||
    { echo "the Windows README has no CRLF line ends" >&2; return 1; }
  PINEWHISTLE_SHIPPED_WINDOWS_ZIP="$zip" WINE_RUN_LINGER=2 \
    PINEWHISTLE_SHIPPED_WINE_RUN="$packages/windows/lib/cmake/Pinewhistle/scripts/wine-run.sh" \
    "$root/build/debug/tests/wine/pinewhistle_wine_tests" --gtest_filter='ShippedWindowsGameTest.*' \
    --gtest_brief=1
  shipsWhatIsThere windows "$zip" unzip -l
  echo "windows: $(stat -c %s "$zip") bytes, ran from the zip under Wine"
  # The clone's own toolchain file finds a package named on CMAKE_PREFIX_PATH as well.
  cmake -S "$game" -B "$work/prefix-path" -DCMAKE_PREFIX_PATH="$packages/windows" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
  grep -qxF "Pinewhistle_DIR:PATH=$packages/windows/lib/cmake/Pinewhistle" "$work/prefix-path/CMakeCache.txt" ||
    { echo "the toolchain did not look on CMAKE_PREFIX_PATH" >&2; return 1; }
}

web() {
  installPackage web web
  make -s -C "$game" web PINEWHISTLE="$packages" JOBS="$jobs"
  local zip
  zip=$(echo "$game"/build/web/mygame-1.0.0-web.zip)
  /usr/bin/python3 "$root/tests/package/shipped_web.py" "$zip"
  echo "web: $(stat -c %s "$zip") bytes, ran in headless Chromium"
}

for target in "$@"; do
  "$target"
done
