#!/usr/bin/env bash
# The template game's Linux archive as a player starts it, on a machine that may have nothing of
# the engine's: unpacked into a temporary folder and started from another one on a private Xvfb
# with an empty home and nothing in the environment but the display and a path. Its window titled
# "My Game" must show, the libSDL3 it maps must be the archive's own, and SIGTERM (how a session
# ends a program) must end it with status 0.
#   player-run.sh ARCHIVE.tar.gz
# scripts/test-distro.sh runs it inside a fresh Debian root that has no SDL; it needs Xvfb and
# xwininfo (x11-utils).
set -euo pipefail
archive=$(realpath "$1")
work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "player-run: $*" >&2; exit 1; }

mkdir -p "$work/unpacked" "$work/home" "$work/runtime" "$work/elsewhere"
tar -xzf "$archive" -C "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)

# Xvfb picks a free display and writes its number to the descriptor it is given.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(cat "$work/display")

(cd "$work/elsewhere" && exec env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  DISPLAY="$display" PATH=/usr/bin:/bin "$folder/mygame" >"$work/out" 2>"$work/err") &
game=$!
for _ in $(seq 300); do
  DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"My Game"' && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before its window showed: $(cat "$work/err")"
  sleep 0.1
done
DISPLAY=$display xwininfo -root -tree | grep -q '"My Game"' || fail "no window titled My Game"

mapped=$(grep -o '/.*libSDL3\.so[^ ]*' "/proc/$game/maps" | sort -u)
[ -n "$mapped" ] || fail "the game maps no libSDL3"
[ "$(dirname "$(realpath "$mapped")")" = "$(realpath "$folder/lib")" ] ||
  fail "the game maps $mapped, not the archive's lib/libSDL3.so.0"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM: $(cat "$work/err")"
echo "player-run: $(basename "$archive") showed its window with its own SDL3 and ended with status 0"
