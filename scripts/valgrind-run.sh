#!/usr/bin/env bash
# Runs the program of the given build (default build/debug, which must hold the program and the
# frame counter) under valgrind's memcheck in a real X11 window on a private Xvfb, from a working
# directory holding Assets/fonts/Roboto-Bold.ttf, for a number of frames (counted by a preloaded
# SDL_RenderPresent, tests/support/PresentCounter.cpp), then ends it with SIGTERM. Fails when
# memcheck reports an invalid access or a definitely or indirectly lost block outside
# scripts/valgrind.supp, or when the program does not end with status 0.
#
# VALGRIND_FRAMES sets the number of frames, 60 by default. Every frame takes the same paths that
# allocate: the caption's and the counter's textures rasterised, made, drawn and destroyed, the
# scene's update and draw; and under memcheck a frame takes longer than the counter's half-second
# window, so the figure is worked out anew on nearly every frame too. Sixty frames see each of
# these paths dozens of times, as three hundred did, in a third of the time; start-up and
# shutdown run once either way.
# VALGRIND_RENDER_DRIVER sets the SDL renderer (default software: Mesa's llvmpipe GL under memcheck
# takes minutes per frame on a small CI machine; "opengl" runs the GL path as well).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/debug}" && pwd)
frames=${VALGRIND_FRAMES:-60}
renderDriver=${VALGRIND_RENDER_DRIVER:-software}
deadline=$((SECONDS + 900))

counter="$build/tests/libpinewhistle_present_counter.so"
[ -x "$build/pinewhistle" ] && [ -f "$counter" ] ||
  { echo "valgrind-run: $build has no program or frame counter (make valgrind builds them)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run/Assets/fonts"
# LD_PRELOAD splits at spaces: the counter is preloaded through a link in the work folder, which
# works from a clone whose path has one.
ln -s "$counter" "$work/present-counter.so"
cp "$root/Assets/fonts/Roboto-Bold.ttf" "$work/run/Assets/fonts/"

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
until [ -s "$work/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "valgrind-run: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=":$(head -n 1 "$work/display")"

frameLog="$work/frames"
(cd "$work/run" && exec env DISPLAY="$display" SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER="$renderDriver" \
  PINEWHISTLE_FRAME_LOG="$frameLog" LD_PRELOAD="$work/present-counter.so" valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
  --track-origins=yes --keep-debuginfo=yes --num-callers=40 --suppressions="$root/scripts/valgrind.supp" --gen-suppressions=all \
  --log-file="$work/memcheck.log" "$build/pinewhistle" >"$work/out.log" 2>"$work/err.log") &
program=$!

presented() { stat -c %s "$frameLog" 2>/dev/null || echo 0; }
until [ "$(presented)" -ge "$frames" ]; do
  if ! kill -0 "$program" 2>/dev/null; then
    echo "valgrind-run: the program ended before $frames frames" >&2
    cat "$work/err.log" "$work/memcheck.log" >&2
    exit 1
  fi
  [ "$SECONDS" -lt "$deadline" ] || { echo "valgrind-run: no $frames frames in time" >&2; exit 1; }
  sleep 0.2
done
kill -TERM "$program"
status=0
wait "$program" || status=$?
program=""

echo "valgrind-run: $(presented) frames presented, exit status $status"
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|Invalid (read|write)" \
  "$work/memcheck.log" || true
if [ "$status" -ne 0 ]; then
  echo "valgrind-run: memcheck found errors (status $status):" >&2
  cat "$work/memcheck.log" >&2
  exit 1
fi
