#!/usr/bin/env bash
# Builds one of the out-of-tree consumers against the engine and runs it for a few frames on
# SDL's dummy video driver:
#   run-consumer.sh find-package|subdirectory <engine source> <engine build> <SDL3 library>
#     <SDL3 include folder> <build type> <C++ flags> <linker flags>
# find-package installs the engine from its build folder into a temporary prefix first, checks
# that nothing installed names the clone, and builds the examples against it too;
# subdirectory copies the engine's tracked and untracked source files (nothing git ignores, so no
# build folder and no fonts) and builds it as a subproject, with GoogleTest hidden and SDL3's
# targets and its Box2D package brought by the game.
set -euo pipefail
kind=$1 source=$2 build=$3 sdl3Library=$4 sdl3Include=$5 buildType=$6 cxxFlags=$7 linkerFlags=$8
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure=(-DCMAKE_BUILD_TYPE="$buildType" -DCMAKE_CXX_FLAGS="$cxxFlags" -DCMAKE_C_FLAGS="$cxxFlags"
  -DCMAKE_EXE_LINKER_FLAGS="$linkerFlags")
case "$kind" in
find-package)
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
  # The package stands alone: no file of its names the clone or its build folder.
  if grep -rlF -e "$source" -e "$build" "$work/prefix/lib/cmake" "$work/prefix/include" >&2; then
    echo "the installed package names the clone or its build folder (files above)" >&2
    exit 1
  fi
  # Only the prefix: the package itself knows where the engine's SDL3 was found.
  configure+=(-DCMAKE_PREFIX_PATH="$work/prefix")
  # The examples are games outside the tree too: they build from what the package gives.
  for example in move scenes bricks world split guides platformer; do
    cmake -S "$source/examples/$example" -B "$work/$example" "${configure[@]}" >"$work/$example.log" 2>&1 &&
      cmake --build "$work/$example" -j "$(nproc)" >>"$work/$example.log" 2>&1 ||
      { cat "$work/$example.log"; echo "the $example example did not build against the package" >&2; exit 1; }
  done
  ;;
subdirectory)
  mkdir "$work/engine"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$work/engine")
  configure+=(-DPINEWHISTLE_SOURCE="$work/engine" -DGAME_SDL3_LIBRARY="$sdl3Library"
    -DGAME_SDL3_INCLUDE_DIR="$sdl3Include" -DCMAKE_DISABLE_FIND_PACKAGE_SDL3=ON
    -DGAME_BOX2D_DIR="$("$source/scripts/cache.sh" box2d)/lib/cmake/box2d"
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  ;;
*) echo "unknown consumer: $kind" >&2; exit 2 ;;
esac

cmake -S "$here/$kind" -B "$work/build" "${configure[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
if [ "$kind" = subdirectory ] && [ -e "$work/build/pinewhistle/tests" ]; then
  echo "the engine built its tests as a subproject" >&2
  exit 1
fi

mkdir -p "$work/run/Assets/fonts"
cp /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf "$work/run/Assets/fonts/"
cd "$work/run"
output=$(SDL_VIDEO_DRIVER=dummy "$work/build/consumer" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# The game's own font registers without a line; the second, through the program's stated
# FontManager::LoadFont, writes its.
expected="Current working directory: $work/run
consumer: 5 frames, 5 labels drawn, 5 from the atlas"
if [ "$output" != "$expected" ]; then
  printf 'unexpected output:\n%s\nexpected:\n%s\n' "$output" "$expected" >&2
  exit 1
fi
if [ "$kind" = find-package ]; then
  kit=$("$work/build/kit-consumer") || { echo "$kit" >&2; exit 1; }
  if [ "$kit" != "kit consumer: 3 frames of 32 x 24, matching" ]; then
    printf 'unexpected output of the kit consumer:\n%s\n' "$kit" >&2
    exit 1
  fi
fi
echo "$kind consumer: built and ran 5 frames"
