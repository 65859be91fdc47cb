#!/usr/bin/env bash
# Fails when the engine's library defines or refers to a stb_truetype symbol of its own name:
# the engine compiles stb_truetype privately, so that a game's own copy links beside it.
#   check-private-symbols.sh <nm> <library>
set -euo pipefail
nm=$1 library=$2
symbols=$("$nm" -g "$library" | awk 'NF >= 2 { print $NF }' | grep -E '^_?stbtt' | sort -u || true)
if [ -n "$symbols" ]; then
  printf 'stb_truetype symbols leave %s:\n%s\n' "$library" "$symbols" >&2
  exit 1
fi
echo "no stb_truetype symbol leaves $(basename "$library")"
