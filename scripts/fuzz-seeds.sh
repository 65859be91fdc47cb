#!/usr/bin/env bash
# Makes the font fuzzer's seed corpus in the given folder from the distribution's fonts (installed
# by scripts/setup.sh): each font whole, and cut short inside its table directory, its tables
# and its last bytes, where damaged files usually end.
set -euo pipefail

out=${1:?usage: fuzz-seeds.sh <folder>}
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
