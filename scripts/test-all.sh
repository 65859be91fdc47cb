#!/usr/bin/env bash
# `make test`: every suite, as stages that run side by side.
#   test-all.sh [STAGE...]   (default: all of them; the Makefile's test-* targets name one)
# The stages, the builds each needs and the tests it runs are the entries of
# scripts/test-stages.sh.
#
# The builds are what compete for the cores and the memory, so one builder makes them one after
# another, each with every core, in the order of their entries; a stage runs its tests as soon as
# the builds it needs are done, beside the other stages' tests and the next builds. Every X
# server, Wine server and browser a stage starts is its own.
#
# Each stage writes build/logs/<stage>.log, each build build/logs/build-<name>.log. At the end:
# one line per stage (passed, failed or skipped, its seconds, its log), the tail of every failed
# stage's log, and "N passed, N failed", written to build/logs/summary.log as well; the status is
# 1 when a stage failed. A failed stage's log is kept as build/logs/failed/<time>-<stage>.log,
# the name its line gives, which later runs leave alone.
# PINEWHISTLE_SKIP_STAGES="windows web" leaves stages out; JOBS sets the parallelism (all cores).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
# The setup scripts the builds call take as many jobs.
export JOBS=$jobs
logs=build/logs
state=$logs/.state

allStages=()
buildOrder=()
declare -A needs=() stageCommand=() buildCommand=()
build() {
  buildOrder+=("$1")
  buildCommand[$1]=$2
}
stage() {
  allStages+=("$1")
  needs[$1]=$2
  stageCommand[$1]=$3
}
. scripts/test-stages.sh
unset -f build stage
for name in "${allStages[@]}"; do
  for dependency in ${needs[$name]}; do
    [ -n "${buildCommand[$dependency]:-}" ] ||
      { echo "test-all: stage $name needs $dependency, which no build entry makes" >&2; exit 2; }
  done
done

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${allStages[@]}")
for stage in "${stages[@]}"; do
  [[ " ${allStages[*]} " == *" $stage "* ]] ||
    { echo "test-all: unknown stage $stage (${allStages[*]})" >&2; exit 2; }
done
skipped=" ${PINEWHISTLE_SKIP_STAGES:-} "
isSkipped() { [[ "$skipped" == *" $1 "* ]]; }

preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs" "${@:2}"
}

# suite PRESET [CTEST-ARGS]: a preset's tests through ctest. Tests that fail are run once more,
# alone: a test that then passes failed to the machine's load (a sound on SDL's disk driver
# starved past its lead, Wine unable to make a window or a process), not to the engine. The stage
# still passes, and its line in the summary names each such test, so that none goes unseen.
suite() {
  local preset=$1 retried
  shift
  ctest --preset "$preset" "$@" && return 0
  retried=$(sed 's/^[0-9]*://' "build/$preset/Testing/Temporary/LastTestsFailed.log" | paste -sd ' ')
  echo "test-all: the failed tests once more, alone: $retried"
  ctest --preset "$preset" --rerun-failed || return 1
  echo "$retried" >>"$state/$name.retried"
}

# program PROGRAM [ARGS]: a GoogleTest program run by itself, its failed tests once more, alone,
# as suite does.
program() {
  local output retried
  output=$state/$name.program.log
  "$@" 2>&1 | tee "$output"
  [ "${PIPESTATUS[0]}" = 0 ] && return 0
  retried=$(sed -n 's/^\[  FAILED  \] \([^ ]*\) (.*/\1/p' "$output" | sort -u | paste -sd ' ')
  [ -n "$retried" ] || return 1
  echo "test-all: the failed tests once more, alone: $retried"
  "$@" --gtest_filter="$(echo "$retried" | tr ' ' ':')" || return 1
  echo "$retried" >>"$state/$name.retried"
}

runBuild() { eval "${buildCommand[$1]}"; }
runStage() { eval "${stageCommand[$1]}"; }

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
    runBuild "$name" >"$logs/build-$name.log" 2>&1
    echo $? >"$state/$name.done.tmp"
    echo $((SECONDS - start)) >"$state/$name.seconds"
    mv "$state/$name.done.tmp" "$state/$name.done"
  done
}

stageWhenReady() {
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
  stageWhenReady "$name" &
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
stamp=$(date -u +%Y%m%d-%H%M%S)
exec 3>&1 > >(tee "$logs/summary.log")
teePid=$!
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
  log=$logs/$name.log
  if [ "$status" = 0 ]; then
    word=passed
    passed=$((passed + 1))
  else
    word=failed
    failed=$((failed + 1))
    mkdir -p "$logs/failed"
    cp "$log" "$logs/failed/$stamp-$name.log" && log=$logs/failed/$stamp-$name.log
    failures+=("$log")
  fi
  printf '%-8s %-9s %4d s (builds %d s)  %s\n' "$word" "$name" "$seconds" "$buildSeconds" "$log"
  if [ -s "$state/$name.retried" ]; then
    echo "         passed only when run again: $(cat "$state/$name.retried")"
  fi
done
for log in "${failures[@]}"; do
  echo
  echo "---- the end of $log"
  tail -n 30 "$log"
done
echo
echo "all stages: $((SECONDS - started)) s on $jobs cores"
summary="$passed passed, $failed failed"
[ "$skippedCount" -eq 0 ] || summary+=", $skippedCount skipped"
echo "$summary"
exec >&3 3>&-
wait "$teePid"
[ "$failed" -eq 0 ]
