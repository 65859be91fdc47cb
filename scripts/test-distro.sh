#!/usr/bin/env bash
# Runs `make test` on another Debian release, from nothing: makes a minimal root of that release
# with debootstrap from the Debian mirror this machine's apt uses, mounts /proc, /sys, /dev,
# /dev/pts and a private /tmp in it, copies in a clean clone of this repository's HEAD, and runs
# `make test` there as root, so setup installs everything from that release's own archive.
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
exit "$status"
