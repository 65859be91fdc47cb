#!/usr/bin/env bash
# Makes a fuzzer's seed corpus in the given folder:
#   fuzz-seeds.sh FOLDER        the font fuzzers': the distribution's fonts (installed by
#                               scripts/setup.sh) whole, and cut short inside their table
#                               directory, their tables and their last bytes, where damaged
#                               files usually end
#   fuzz-seeds.sh FOLDER kit    the kit's: FOLDER/replays (the replays the tests keep, whole,
#                               without their end line and cut short, and a body of every kind
#                               of input) and FOLDER/goldens (the goldens the tests keep, whole
#                               and cut short)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: fuzz-seeds.sh <folder> [kit]}

# Each file whole and cut at a few points, into the folder.
whole_and_cut() {
  local folder=$1
  shift
  for file in "$@"; do
    local name size
    name=$(basename "$file")
    size=$(stat -c %s "$file")
    cp "$file" "$folder/$name"
    for cut in 8 33 100 $((size / 2)) $((size - 13)) $((size - 1)); do
      [ "$cut" -gt 0 ] && [ "$cut" -lt "$size" ] && head -c "$cut" "$file" >"$folder/$name.cut$cut"
    done
  done
}

if [ "${2:-}" = kit ]; then
  rm -rf "$out"
  mkdir -p "$out/replays" "$out/goldens"
  whole_and_cut "$out/replays" "$root"/tests/examples/bricks/replays/*.replay
  for replay in "$root"/tests/examples/bricks/replays/*.replay; do
    grep -v '^end ' "$replay" >"$out/replays/$(basename "$replay").body"
  done
  printf '%s\n' 'pinewhistle-replay 1' 'frame 16' 'key-down 4' 'frame 17' 'key-up 4' \
    'mouse-motion 120.5 -3.25' 'mouse-down 3 1 2' 'mouse-up 5 3 4' 'pad-down 7 6' 'pad-up 0 0' \
    'frame 0' 'pad-axis 1 5 -32768' 'text 48c3a9' 'text' 'resize 1 16384' 'quit' \
    >"$out/replays/every-kind.body"
  whole_and_cut "$out/goldens" "$root"/tests/testing/goldens/*.png \
    "$root"/tests/examples/bricks/goldens/*.png
  touch "$out/.made"
  exit 0
fi

fonts=(
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf
)

rm -rf "$out"
mkdir -p "$out"
for font in "${fonts[@]}"; do
  [ -f "$font" ] || { echo "fuzz-seeds: missing $font (run scripts/setup.sh)" >&2; exit 1; }
  name=$(basename "$font")
  size=$(stat -c %s "$font")
  cp "$font" "$out/$name"
  for cut in 12 100 400 $((size / 4)) $((size / 2)) $((size - 1000)) $((size - 1)); do
    head -c "$cut" "$font" >"$out/$name.cut$cut"
  done
done
touch "$out/.made"
