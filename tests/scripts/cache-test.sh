#!/usr/bin/env bash
# The per-user cache's entries under setups that run at once, fail or are killed half-way, with a
# builder that takes its time: afterwards there is either no entry or a whole one, the builder ran
# once per entry made, and no staging folder is left behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT

# Writes the entry's two files a second apart, so a concurrent or a killed setup meets it half-made.
slowBuilder() {
  echo run >>"$work/runs"
  mkdir -p "$1$entry" && echo first >"$1$entry/first"
  sleep 1
  echo second >"$1$entry/second"
}
failingBuilder() {
  echo run >>"$work/runs"
  mkdir -p "$1$entry" && echo first >"$1$entry/first"
  return 3
}

fail() { echo "cache-test: $scenario: $*" >&2; exit 1; }
runs() { cat "$work/runs" 2>/dev/null | wc -l; }
awaitRun() { until [ -s "$work/runs" ]; do sleep 0.05; done; }

twoAtOnce() {
  makeCacheEntry stb-windows slowBuilder &
  local first=$!
  awaitRun
  makeCacheEntry stb-windows slowBuilder || fail "the second setup failed"
  wait "$first" || fail "the first setup failed"
}
killedThenAgain() {
  makeCacheEntry stb-windows slowBuilder &
  local killed=$!
  awaitRun
  kill -KILL "$killed"
  wait "$killed" 2>/dev/null || true
  [ ! -e "$entry" ] || fail "a killed setup left an entry"
  makeCacheEntry stb-windows slowBuilder || fail "the setup after the killed one failed"
}
failedThenNothing() {
  if makeCacheEntry stb-windows failingBuilder 2>/dev/null; then fail "a failing build succeeded"; fi
}

# scenario  builder runs  entry afterwards
scenarios=(
  "twoAtOnce         1 whole"
  "killedThenAgain   2 whole"
  "failedThenNothing 1 none"
)
# A scenario in a folder and a cache of its own (work, entry), so that all of them run at once
# and take as long as the longest.
check() {
  local scenario=$1 expectedRuns=$2 expectedEntry=$3
  work=$base/$scenario
  mkdir -p "$work"
  export XDG_CACHE_HOME="$work/cache"
  . "$root/scripts/cache.sh"
  entry=$(cacheEntry stb-windows)
  "$scenario"
  [ "$(runs)" -eq "$expectedRuns" ] || fail "the builder ran $(runs) times, not $expectedRuns"
  case "$expectedEntry" in
  whole) [ -f "$entry/first" ] && [ -f "$entry/second" ] || fail "the entry is not whole" ;;
  none) [ ! -e "$entry" ] || fail "an entry was left" ;;
  esac
  leftovers=$(find "$pinewhistleCache/.staging" -mindepth 1 -maxdepth 1 -type d)
  [ -z "$leftovers" ] || fail "staging folders left: $leftovers"
  echo "cache-test: $scenario: builder ran $expectedRuns time(s), entry $expectedEntry"
}
checks=()
for row in "${scenarios[@]}"; do
  (check $row) &
  checks+=($!)
done
status=0
for pid in "${checks[@]}"; do wait "$pid" || status=1; done
exit "$status"
