#!/usr/bin/env bash
# Runs the font fuzzer (built by the fuzz preset) for the given number of seconds with the given
# number of parallel workers, growing the corpus in build/fuzz/corpus from the seeds the build
# made. Stops at the first crash, with the input saved in build/fuzz/crashes/ and a failing
# status; such an input belongs in tests/fonts-regression/ once it is fixed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
workers=${2:-1}
fuzzer="$root/build/fuzz/fuzz/pinewhistle_font_fuzzer"
seeds="$root/build/fuzz/fuzz/seeds"
corpus="$root/build/fuzz/corpus"
crashes="$root/build/fuzz/crashes"

[ -x "$fuzzer" ] || { echo "fuzz-run: $fuzzer is missing (cmake --build --preset fuzz)" >&2; exit 1; }
mkdir -p "$corpus" "$crashes"
options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$crashes/")
if [ "$workers" -gt 1 ]; then
  options+=(-fork="$workers")
fi
exec "$fuzzer" "${options[@]}" "$corpus" "$seeds"
