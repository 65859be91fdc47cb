#!/usr/bin/env bash
# `make test`: every suite, as stages that run side by side.
#   test-all.sh [STAGE...]   (default: all of them; the Makefile's test-* targets name one)
# Stages: debug (unit, end-to-end and package tests of the debug build), sanitize (the same suites
# with AddressSanitizer and UndefinedBehaviorSanitizer), fuzz (a short run of each font fuzzer),
# valgrind (the program under memcheck), pixels (the rasterisers' exactness with clang -O2 and
# with GCC without SIMD), windows (the Windows build under Wine), web (the page in Chromium).
#
# The builds are what compete for the cores and the memory, so one builder makes them one after
# another, each with every core, in the order that lets the longest tests start first; a stage
# runs its tests as soon as the builds it needs are done, beside the other stages' tests and the
# next builds. Every X server, Wine server and browser a stage starts is its own.
#
# Each stage writes build/logs/<stage>.log, each build build/logs/build-<name>.log. At the end:
# one line per stage (passed, failed or skipped, its seconds, its log), the tail of every failed
# stage's log, and "N passed, N failed"; the status is 1 when a stage failed.
# PINEWHISTLE_SKIP_STAGES="windows web" leaves stages out; JOBS sets the parallelism (all cores).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
logs=build/logs
state=$logs/.state
allStages=(debug sanitize fuzz valgrind pixels windows web)

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${allStages[@]}")
for stage in "${stages[@]}"; do
  [[ " ${allStages[*]} " == *" $stage "* ]] ||
    { echo "test-all: unknown stage $stage (${allStages[*]})" >&2; exit 2; }
done
skipped=" ${PINEWHISTLE_SKIP_STAGES:-} "
isSkipped() { [[ "$skipped" == *" $1 "* ]]; }

# The builds each stage waits for. debug-program is the program, the valgrind frame counter and
# the scenes example the web suite compares with, alone, so that memcheck's run, the longest
# test, starts before the rest of the debug build.
declare -A needs=(
  [debug]="debug" [sanitize]="sanitize" [fuzz]="fuzz" [valgrind]="debug-program"
  [pixels]="pixels-clang pixels-nosimd" [windows]="debug windows" [web]="debug-program web"
)
buildOrder=(debug-program debug sanitize fuzz web windows pixels-clang pixels-nosimd)

# Emscripten reads its system libraries from a writable copy of the package's frozen cache, and
# its optimizer needs Debian's acorn from /usr/share/nodejs.
emCache="${XDG_CACHE_HOME:-$HOME/.cache}/pinewhistle/emscripten-cache"

preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs" "${@:2}"
}

build() {
  case "$1" in
  debug-program) preset debug --target pinewhistle pinewhistle_present_counter pinewhistle_scenes ;;
  web)
    scripts/setup-web.sh &&
      EM_CACHE="$emCache" NODE_PATH=/usr/share/nodejs preset web ;;
  windows)
    scripts/setup-windows.sh && preset windows &&
      scripts/dist-windows.sh >"$state/windows.zip" ;;
  *) preset "$1" ;;
  esac
}

runStage() {
  case "$1" in
  debug) ctest --preset debug -j "$jobs" ;;
  sanitize) ctest --preset sanitize -j "$jobs" ;;
  fuzz) scripts/fuzz-run.sh 30 1 ;;
  valgrind) scripts/valgrind-run.sh build/debug ;;
  pixels) ctest --preset pixels-clang -j "$jobs" && ctest --preset pixels-nosimd -j "$jobs" ;;
  # The program from a fresh zip in a real window under Wine on a private Xvfb, driven from the
  # Linux build, then the unit suite under Wine on SDL's dummy driver. A short linger lets the
  # window test's Wine server (tied to its display) give way quickly to the next run's.
  windows)
    PINEWHISTLE_WINDOWS_BUILD=build/windows PINEWHISTLE_WINDOWS_ZIP=$(cat "$state/windows.zip") \
      WINE_RUN_LINGER=2 build/debug/tests/wine/pinewhistle_wine_tests &&
      WINE_RUN_LINGER=2 ctest --preset windows -j "$jobs" ;;
  # Debian's interpreter: python3-websocket is installed for it, not for one earlier on the PATH.
  web) /usr/bin/python3 tests/web/test_web.py --web build/web --desktop build/debug/pinewhistle ;;
  esac
}

# Waits until the builder has made (or failed) a build; fails with it.
awaitBuild() {
  until [ -e "$state/$1.done" ]; do sleep 0.5; done
  [ "$(cat "$state/$1.done")" = 0 ]
}

builder() {
  local name start
  for name in "${buildOrder[@]}"; do
    [[ " $wanted " == *" $name "* ]] || continue
    start=$SECONDS
    build "$name" >"$logs/build-$name.log" 2>&1
    echo $? >"$state/$name.done.tmp"
    echo $((SECONDS - start)) >"$state/$name.seconds"
    mv "$state/$name.done.tmp" "$state/$name.done"
  done
}

stage() {
  local name=$1 log=$logs/$1.log dependency start
  for dependency in ${needs[$name]}; do
    if ! awaitBuild "$dependency"; then
      echo "test-all: the $dependency build failed; its log, build/logs/build-$dependency.log, ends:" >"$log"
      tail -n 40 "$logs/build-$dependency.log" >>"$log"
      echo "1 0" >"$state/$name.result"
      return
    fi
  done
  start=$SECONDS
  runStage "$name" >"$log" 2>&1
  echo "$? $((SECONDS - start))" >"$state/$name.result"
}

mkdir -p "$logs"
rm -rf "$state" && mkdir -p "$state"
started=$SECONDS
scripts/setup.sh || exit 1

run=()
wanted=""
for name in "${stages[@]}"; do
  isSkipped "$name" && continue
  run+=("$name")
  wanted+=" ${needs[$name]}"
done
wanted+=" "

builder &
builderPid=$!
pids=()
for name in "${run[@]}"; do
  stage "$name" &
  pids+=($!)
done
# Shown as it grows when a single stage is asked for at a terminal.
follower=""
if [ ${#run[@]} -eq 1 ] && [ -t 1 ]; then
  touch "$logs/${run[0]}.log"
  tail -n +1 -F "$logs/${run[0]}.log" 2>/dev/null &
  follower=$!
fi
trap 'kill "${pids[@]}" "$builderPid" $follower 2>/dev/null; exit 130' INT TERM
wait "${pids[@]}" "$builderPid"
[ -z "$follower" ] || kill "$follower" 2>/dev/null

passed=0
failed=0
skippedCount=0
failures=()
echo
for name in "${stages[@]}"; do
  if isSkipped "$name"; then
    printf '%-8s %-9s (PINEWHISTLE_SKIP_STAGES)\n' skipped "$name"
    skippedCount=$((skippedCount + 1))
    continue
  fi
  read -r status seconds <"$state/$name.result"
  buildSeconds=0
  for dependency in ${needs[$name]}; do
    buildSeconds=$((buildSeconds + $(cat "$state/$dependency.seconds" 2>/dev/null || echo 0)))
  done
  if [ "$status" = 0 ]; then
    word=passed
    passed=$((passed + 1))
  else
    word=failed
    failed=$((failed + 1))
    failures+=("$name")
  fi
  printf '%-8s %-9s %4d s (builds %d s)  %s\n' "$word" "$name" "$seconds" "$buildSeconds" \
    "$logs/$name.log"
done
for name in "${failures[@]}"; do
  echo
  echo "---- $name: the end of $logs/$name.log"
  tail -n 30 "$logs/$name.log"
done
echo
echo "all stages: $((SECONDS - started)) s on $jobs cores"
summary="$passed passed, $failed failed"
[ "$skippedCount" -eq 0 ] || summary+=", $skippedCount skipped"
echo "$summary"
[ "$failed" -eq 0 ]
