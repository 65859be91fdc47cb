#!/usr/bin/env bash
# Fetches and unpacks the libsdl3 source package of Debian's next release (trixie) into the folder
# given as the argument (or the source package named second, such as libsdl3-ttf) and prints the
# path of the unpacked source tree; PINEWHISTLE_SOURCE_RELEASE=bookworm takes Debian 12's instead
# (the shaper's libraries, whose versions match the distribution's). Every SDL3 build of the
# project (this machine, Windows, the web) starts from it. apt runs with a private source list and
# state folder, so the machine's own apt configuration is left untouched; the mirror is the one
# this machine's apt already uses for the main Debian archive.
set -euo pipefail

work=${1:?usage: sdl3-source.sh DIR [SOURCE-PACKAGE]}
package=${2:-libsdl3}
setupName=sdl3-source
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/setup-common.sh"

mirror=$(debianMirror)

mkdir -p "$work/lists/partial"
echo "deb-src $mirror ${PINEWHISTLE_SOURCE_RELEASE:-trixie} main" >"$work/sources.list"
aptOptions=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/none"
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
apt-get "${aptOptions[@]}" -q update >"$work/apt.log" 2>&1 ||
  die "could not read the trixie source index: $(tail -n 3 "$work/apt.log")"
(cd "$work" && apt-get "${aptOptions[@]}" -q source "$package" >>"$work/apt.log" 2>&1) ||
  die "could not fetch the $package source package: $(tail -n 3 "$work/apt.log")"
src=$(find "$work" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
[ -n "$src" ] || die "the $package source package did not unpack"
echo "$src"
