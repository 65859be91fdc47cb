# The compiled libraries the tile-map readers use: pugixml (XML), zlib (zlib and gzip data) and
# zstd. The engine's build includes this file, and so does its installed package, so that a game
# linking the static library links the same ones. Debian's packages on Linux; the Windows and web
# builds find theirs in the per-user cache (scripts/deps/map-libraries.sh), which their toolchain
# roots name. Defines the target PinewhistleMapLibraries.
if(NOT TARGET PinewhistleMapLibraries)
  find_package(pugixml CONFIG REQUIRED)
  find_package(ZLIB REQUIRED)
  find_path(PINEWHISTLE_ZSTD_INCLUDE_DIR zstd.h REQUIRED)
  find_library(PINEWHISTLE_ZSTD_LIBRARY NAMES zstd REQUIRED)
  add_library(PinewhistleMapLibraries INTERFACE IMPORTED)
  target_include_directories(PinewhistleMapLibraries SYSTEM INTERFACE ${PINEWHISTLE_ZSTD_INCLUDE_DIR})
  target_link_libraries(PinewhistleMapLibraries INTERFACE pugixml::pugixml ZLIB::ZLIB
    ${PINEWHISTLE_ZSTD_LIBRARY})
endif()
