#!/usr/bin/env bash
# Runs the font, picture, sound and testing kit fuzz targets (built by the fuzz preset) one after
# the other, each for the given number of seconds with the given number of parallel workers:
#   fuzz-run.sh SECONDS WORKERS [TARGET...]
#     (default: load, draw, atlas, image, sound, music, replay, golden, tmj, tmx, shaping)
# "load" registers and measures only, thousands of runs a second; "draw" also rasterises every
# byte value; "atlas" draws every byte value from the glyph atlases; "image" decodes pictures;
# "sound" decodes a sound file as a load does and "music" streams one as looping music; "replay"
# reads replay files and "golden" golden PNGs, as the testing kit does; "tmj" and "tmx" read
# Tiled maps and tilesets in JSON and XML; "shaping" lays text out through the shaper (in
# builds that have it). Each
# grows its own corpus in build/fuzz/corpus/<target> from the seeds the build made. Stops at the
# first crash, with the input saved in build/fuzz/crashes/<target>/ and a
# failing status; such an input belongs in tests/fonts-regression/ once it is fixed
# (scripts/fuzz-regression.py makes the recipe).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
workers=${2:-1}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(load draw atlas image sound music replay golden tmj tmx)
  [ ! -x "$root/build/fuzz/fuzz/pinewhistle_shaping_fuzzer" ] || targets+=(shaping)
fi

for target in "${targets[@]}"; do
  seeds="$root/build/fuzz/fuzz/seeds"
  more_seeds=()
  case "$target" in
  image)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_image_fuzzer"
    seeds="$root/build/fuzz/fuzz/image-seeds"
    ;;
  load) fuzzer="$root/build/fuzz/fuzz/pinewhistle_font_load_fuzzer" ;;
  draw) fuzzer="$root/build/fuzz/fuzz/pinewhistle_font_fuzzer" ;;
  atlas) fuzzer="$root/build/fuzz/fuzz/pinewhistle_font_atlas_fuzzer" ;;
  sound)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_sound_load_fuzzer"
    seeds="$root/build/fuzz/fuzz/sound-seeds" ;;
  music)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_music_fuzzer"
    seeds="$root/build/fuzz/fuzz/sound-seeds" ;;
  replay)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_replay_fuzzer"
    seeds="$root/build/fuzz/fuzz/kit-seeds/replays" ;;
  golden)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_golden_fuzzer"
    seeds="$root/build/fuzz/fuzz/kit-seeds/goldens"
    more_seeds=("$root/build/fuzz/fuzz/image-seeds") ;;
  tmj | tmx)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_${target}_fuzzer"
    seeds="$root/build/fuzz/fuzz/map-seeds/$target" ;;
  shaping)
    fuzzer="$root/build/fuzz/fuzz/pinewhistle_shaping_fuzzer"
    seeds="$root/build/fuzz/fuzz/shaping-seeds" ;;
  *)
    echo "fuzz-run: unknown target $target (load, draw, atlas, image, sound, music, replay, golden, tmj, tmx or shaping)" >&2
    exit 2 ;;
  esac
  [ -x "$fuzzer" ] || { echo "fuzz-run: $fuzzer is missing (make fuzz-build)" >&2; exit 1; }
  corpus="$root/build/fuzz/corpus/$target"
  crashes="$root/build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
  if [ "$workers" -gt 1 ]; then
    options+=(-fork="$workers")
  fi
  echo "fuzz-run: $target for $seconds s on $workers worker(s)"
  "$fuzzer" "${options[@]}" "$corpus" "$seeds" "${more_seeds[@]}"
done
