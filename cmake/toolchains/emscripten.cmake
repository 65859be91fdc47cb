# A game's web build on the engine's installed web package (lib/cmake/Pinewhistle/toolchains/):
# Debian's Emscripten toolchain, with the package's prefix, which holds the engine and SDL3 for
# WebAssembly, and the folders of CMAKE_PREFIX_PATH as roots to find packages in (Emscripten's
# toolchain looks below CMAKE_FIND_ROOT_PATH only).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(pinewhistlePrefix "${CMAKE_CURRENT_LIST_DIR}/../../../.." ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${pinewhistlePrefix}" ${CMAKE_PREFIX_PATH})
