#!/usr/bin/env bash
# Packs the Windows build into build/windows/Pinewhistle-<version>-windows-x86_64.zip: one folder
# holding pinewhistle.exe, the bricks game (bricks.exe), the scrolling world and split-screen
# examples (world.exe, split.exe), SDL3.dll, Assets/ and a short README, so that the program
# finds its font when it is started from that folder wherever the zip was unpacked, and the games
# their fonts, pictures and sounds beside their own files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "dist-windows: no configured Windows build in $build" >&2; exit 1; }
name="Pinewhistle-$version-windows-x86_64"
stage="$build/dist"
zip="$build/$name.zip"

rm -rf "$stage" && mkdir -p "$stage/$name/Assets/fonts"
# Symbols only make the download larger; SDL3.dll was stripped when it was installed.
x86_64-w64-mingw32-strip -o "$stage/$name/pinewhistle.exe" "$build/pinewhistle.exe"
cp "$build/SDL3.dll" "$stage/$name/"
cp "$build/Assets/fonts/Roboto-Bold.ttf" "$stage/$name/Assets/fonts/"
# Roboto is under the Apache License 2.0, which asks for its notice to travel with the font.
cp /usr/share/doc/fonts-roboto-unhinted/copyright "$stage/$name/Assets/fonts/Roboto-LICENSE.txt"
bricks="$build/examples/bricks"
x86_64-w64-mingw32-strip -o "$stage/$name/bricks.exe" "$bricks/pinewhistle_bricks.exe"
cp -r "$bricks/Assets/images" "$bricks/Assets/sounds" "$stage/$name/Assets/"
cp "$bricks/Assets/fonts/DejaVuSans-Bold.ttf" "$stage/$name/Assets/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/$name/Assets/fonts/DejaVu-LICENSE.txt"
for example in world split; do
  x86_64-w64-mingw32-strip -o "$stage/$name/$example.exe" \
    "$build/examples/$example/pinewhistle_$example.exe"
done
cp "$build/examples/world/Assets/images/flyers.png" "$stage/$name/Assets/images/"
sed 's/$/\r/' >"$stage/$name/README.txt" <<TEXT
Pinewhistle $version for 64-bit Windows

Start pinewhistle.exe from this folder (double-click it, or run it in a console opened here):
it opens an 800 x 600 window showing the frames per second and a caption, and reads its font
from Assets\\fonts\\Roboto-Bold.ttf relative to the folder it is started in. It writes
"Current working directory: ..." to its console once the font is loaded. Close the window to
end it; it exits with status 0, or with status 1 and the reason on standard error when it
cannot start.

bricks.exe is a brick-breaking game: the arrow keys, the mouse or a gamepad move the paddle,
Space (or the left button, or the gamepad's A) launches the ball, P pauses, Enter goes on. It
finds its fonts, pictures and sounds in Assets beside it wherever it is started from, and keeps
its high scores in your AppData\\Roaming\\Pinewhistle\\Bricks folder.

world.exe flies a bird through a world larger than the window (the arrows, W A S D or a
gamepad), the view following it over scrolling mountains, with a map in the corner. split.exe
is the same bird for two players on one screen, each with a half of their own: W A S D or the
first gamepad, the arrows or the second.

SDL3.dll (the SDL library, zlib licence) must stay beside the programs; the C++ runtime is
built into them. The fonts are Roboto Bold by Google (Apache License 2.0, see
Assets\\fonts\\Roboto-LICENSE.txt) and DejaVu Sans Bold (see Assets\\fonts\\DejaVu-LICENSE.txt).
TEXT
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip"
