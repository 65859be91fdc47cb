#!/usr/bin/env bash
# Dear ImGui for the engine's debug UI (PINEWHISTLE_DEBUG_UI): the core sources of Debian 13's
# imgui source package (1.90.1), unpacked once into the per-user cache that every clone shares.
# ImGui has no build system and asks nothing of the machine, so every build (this machine,
# Windows, the web) compiles the same few files with its own compiler; its SDL3 backends are not
# used (the engine has its own, src/debug/). Quick and silent when the sources are there.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
setupName=imgui
. "$root/scripts/setup-common.sh"
imguiPrefix=$(cacheEntry imgui-source)
# The files the engine compiles and includes; the demo window is the backends' test picture.
imguiFiles=(imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp imgui.h
  imgui_internal.h imconfig.h imstb_rectpack.h imstb_textedit.h imstb_truetype.h LICENSE.txt)

haveImgui() { [ -f "$imguiPrefix/imgui.h" ]; }

fetchImgui() {
  local stage=$1 src file
  say "fetching Dear ImGui from Debian's trixie source package"
  src=$("$root/scripts/sdl3-source.sh" "$stage" imgui) || die "could not get the imgui source"
  grep -q '#define IMGUI_VERSION  *"1\.90' "$src/imgui.h" ||
    die "the imgui source package is not release 1.90 (the engine's backends are written for it)"
  mkdir -p "$stage$imguiPrefix"
  for file in "${imguiFiles[@]}"; do
    cp "$src/$file" "$stage$imguiPrefix/" || die "the imgui source has no $file"
  done
}

haveImgui && exit 0
makeCacheEntry imgui-source fetchImgui || die "Dear ImGui could not be made in $imguiPrefix"
say "Dear ImGui's sources placed in $imguiPrefix"
