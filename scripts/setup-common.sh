# What the setup scripts share, sourced by each after it sets setupName: the per-user cache that
# every clone shares (scripts/cache.sh), messages, root rights, Debian packages, the build's
# parallelism, and the run-time font in Assets/fonts/. Needs root set to the project folder.

. "$root/scripts/cache.sh"
cache=$pinewhistleCache
# The builds of setup take JOBS cores, as the project's own builds do.
jobs=${JOBS:-$(nproc)}

die() { echo "$setupName: $*" >&2; exit 1; }
say() { echo "$setupName: $*" >&2; }

asRoot() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else die "need root (or sudo) to run: $*"; fi
}

isInstalled() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

# Installs the packages that are missing, in one apt-get call; waits for another apt to finish.
installPackages() {
  local missing=()
  for p in "$@"; do isInstalled "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null || die "no apt-get here; install by hand what these Debian packages hold: ${missing[*]}"
  say "installing ${missing[*]}"
  asRoot apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive asRoot apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends "${missing[@]}" >/dev/null || die "could not install: ${missing[*]}"
  for p in "${missing[@]}"; do isInstalled "$p" || die "package still missing: $p"; done
}

# The distribution's Roboto Bold where the program opens it (git ignores it there).
placeFont() {
  local source=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
  local target="$root/Assets/fonts/Roboto-Bold.ttf"
  [ -f "$source" ] || die "Roboto Bold not found at $source (package fonts-roboto-unhinted)"
  cmp -s "$source" "$target" || install -m 644 "$source" "$target"
}

# The mirror of the main Debian archive that this machine's apt already uses, read from apt's own
# index targets (updated once if apt has none yet).
debianMirror() {
  local codename mirror
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  readMirror() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(LABEL)' 2>/dev/null |
      awk -v release="$codename" '$2 == release && $3 == "Debian" { print $1; exit }'
  }
  mirror=$(readMirror)
  [ -n "$mirror" ] || { asRoot apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null && mirror=$(readMirror); }
  [ -n "$mirror" ] || die "apt names no mirror of the Debian archive"
  echo "$mirror"
}
