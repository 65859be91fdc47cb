#!/usr/bin/env bash
# Runs `make test` on another Debian release, from nothing: makes a minimal root of that release
# with debootstrap from the Debian mirror this machine's apt uses, mounts /proc, /sys, /dev,
# /dev/pts and a private /tmp in it, copies in a clean clone of this repository's HEAD, and runs
# `make test` there as root, so setup installs everything from that release's own archive.
# First, while the root is still a player's machine (no SDL, no per-user cache, only the X
# server and GL libraries a desktop has), the template game's Linux archive made here runs in it
# (tests/package/player-run.sh).
#   test-distro.sh CODENAME        e.g. test-distro.sh trixie
# Not part of `make test`: it downloads a whole system and its compilers. Every stage runs,
# the Windows and web ones included; PINEWHISTLE_SKIP_STAGES is passed on to leave some out.
# The stages' logs are copied to build/distro-CODENAME/; the root is unmounted and removed at the
# end, whatever happened.
set -euo pipefail

codename=${1:?usage: test-distro.sh CODENAME (e.g. trixie)}
root=$(cd "$(dirname "$0")/.." && pwd)
setupName=test-distro
. "$root/scripts/setup-common.sh"
[ "$(id -u)" -eq 0 ] || die "needs root: debootstrap, mount and chroot"
skipStages=${PINEWHISTLE_SKIP_STAGES:-}

installPackages debootstrap
mirror=$(debianMirror)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/pinewhistle-$codename.XXXXXX")
target=$work/root
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" || true
  done
  # Never remove through a mount that is still there.
  if findmnt -rn -o TARGET | grep -q "^$target"; then
    say "left $work in place: something is still mounted below it"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mountIn() {
  mkdir -p "$target$1"
  mount "${@:2}" "$target$1" || die "could not mount $1 in the $codename root"
  mounted+=("$target$1")
}

started=$SECONDS
say "making a Debian $codename root in $target"
debootstrap --variant=minbase --include=make,ca-certificates "$codename" "$target" "$mirror" \
  >"$work/debootstrap.log" 2>&1 || die "debootstrap failed: $(tail -n 5 "$work/debootstrap.log")"
say "root made in $((SECONDS - started)) s"

mountIn /proc -t proc proc
mountIn /sys -t sysfs sysfs
mountIn /dev --bind /dev
mountIn /dev/pts --bind /dev/pts
mountIn /dev/shm -t tmpfs tmpfs
mountIn /tmp -t tmpfs tmpfs
cp /etc/resolv.conf "$target/etc/resolv.conf"
# Packages installed in the root start no services.
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod 755 "$target/usr/sbin/policy-rc.d"

say "making the template game's Linux archive with this machine's engine"
player=$work/player
{ make -s -C "$root" install PREFIX="$player/engine/linux" &&
  make -s -C "$root" new-game DIR="$player/game" &&
  make -s -C "$player/game" dist PINEWHISTLE="$player/engine"; } >"$work/player.log" 2>&1 ||
  die "could not make the template game's archive: $(tail -n 5 "$work/player.log")"
chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  bash -c 'apt-get update && apt-get install -y --no-install-recommends xvfb x11-utils libgl1 \
    libgl1-mesa-dri libegl1 libx11-6 libxext6 libxrandr2 libxcursor1 libxi6 libxfixes3 libxss1 \
    libxkbcommon0' >>"$work/player.log" 2>&1 ||
  die "could not install the X server in the $codename root: $(tail -n 5 "$work/player.log")"
if chroot "$target" dpkg-query -W -f '${Package}\n' | grep -i sdl; then
  die "the $codename root has SDL packages (above) before setup"
fi
mkdir -p "$target/tmp/player"
cp "$root/tests/package/player-run.sh" "$player"/game/build/linux/mygame-*-linux-x86_64.tar.gz \
  "$target/tmp/player/"
playerStatus=0
chroot "$target" /usr/bin/env -i PATH=/usr/bin:/bin bash -c \
  '/tmp/player/player-run.sh /tmp/player/mygame-*-linux-x86_64.tar.gz' || playerStatus=$?

git clone --quiet "$root" "$target/root/pinewhistle"
say "running make test in Debian $codename (skipping: ${skipStages:-nothing})"
status=0
testStarted=$SECONDS
chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM=dumb PINEWHISTLE_SKIP_STAGES="$skipStages" \
  bash -c 'cd /root/pinewhistle && make test' || status=$?

mkdir -p "$root/build/distro-$codename"
cp -r "$target/root/pinewhistle/build/logs/." "$root/build/distro-$codename/" 2>/dev/null || true
say "make test in Debian $codename: status $status after $((SECONDS - testStarted)) s" \
  "($((SECONDS - started)) s with the root); logs in build/distro-$codename/"
say "the template game's archive on a fresh $codename: status $playerStatus"
[ "$playerStatus" -eq 0 ] || exit "$playerStatus"
exit "$status"
