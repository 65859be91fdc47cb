#!/usr/bin/env bash
# Runs a Windows program under Wine, in this checkout's copy of the prefix that
# scripts/setup-windows.sh made, and exits with the program's own status. CMake uses it as the
# emulator of the Windows build, so CTest and try_run execute Windows programs as they do Linux ones.
#
# The first call starts Wine's server and services with every output on /dev/null and keeps them
# for WINE_RUN_LINGER seconds (default 30) after the last program ends: started by the program
# itself they would inherit its output pipes, and CTest would wait for them to let go, about 2.5 s
# a test. The services' desktop takes the X display ($DISPLAY, or none) of that first call, and
# while it lives no window opens on any other display: a call with DISPLAY set that finds a server
# started for another display waits for that server to end (programs without windows, such as
# the unit tests on SDL's dummy driver, run under any server). Runs that alternate between
# displays set a short WINE_RUN_LINGER.
#
# Wine's own messages are silenced; a DLL missing beside the program shows only as status 53.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: wine-run.sh PROGRAM.exe [ARGS...]" >&2; exit 2; }
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
root=$(cd "$(dirname "$0")/.." && pwd)
cached=$("$root/scripts/cache.sh" wine-prefix)
[ -f "$cached/system.reg" ] ||
  { echo "wine-run: no Wine prefix in $cached; run scripts/setup-windows.sh" >&2; exit 2; }

# Each checkout runs Wine in a prefix of its own, made from the cached one: two checkouts' tests
# side by side would otherwise share one Wine server, whose desktop is tied to the display of
# one of them. Hard links make it in a moment; the registry files, which Wine writes, are copies.
WINEPREFIX=$root/build/wine/$(basename "$cached")
export WINEPREFIX WINEDEBUG=-all
mkdir -p "$root/build/wine"
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] && exit 0
  staging=$WINEPREFIX.making
  rm -rf "$staging"
  cp -al "$cached" "$staging" 2>/dev/null || { rm -rf "$staging" && cp -a "$cached" "$staging"; }
  for registry in "$cached"/*.reg; do
    cp --remove-destination "$registry" "$staging/"
  done
  mv "$staging" "$WINEPREFIX"
) 9>"$root/build/wine/.making.lock"

# Under a parallel CTest the calls queue on the lock, so only the first starts the server and the
# others find it running (status 2) once the services are up. The server and services must not
# inherit the lock's descriptor, or they would hold the lock for as long as they live.
displayFile="$WINEPREFIX/.wine-run.display"
(
  flock 9
  if [ -n "${DISPLAY:-}" ] && [ "$(cat "$displayFile" 2>/dev/null)" != "$DISPLAY" ]; then
    "$wineserver" -w >/dev/null 2>&1 </dev/null 9>&- || true
  fi
  if "$wineserver" -p"${WINE_RUN_LINGER:-30}" >/dev/null 2>&1 </dev/null 9>&-; then
    printf '%s' "${DISPLAY:-}" >"$displayFile"
    "$wine" wineboot >/dev/null 2>&1 </dev/null 9>&- || true
  fi
) 9>"$WINEPREFIX/.wine-run.lock"

exec "$wine" "$@"
