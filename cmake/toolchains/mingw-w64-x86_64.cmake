# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix thread model, so std::thread and
# std::mutex work) and runs the results under Wine through scripts/wine-run.sh, which is what lets
# CTest and try_run execute Windows programs on Linux. In the clone, SDL3 and GoogleTest for
# Windows are looked up in the per-user cache that scripts/setup-windows.sh fills; installed with
# the engine's Windows package (lib/cmake/Pinewhistle/toolchains/), in the package's own prefix,
# which holds the engine and SDL3. Both also look in the folders of CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriple}-windres)

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../PinewhistleCache.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/../PinewhistleCache.cmake)
  pinewhistle_cache_entries(pinewhistleEntries sdl3-windows gtest-windows stb-windows box2d-windows
    shaping-windows map-libraries-windows)
  set(pinewhistleScripts ${CMAKE_CURRENT_LIST_DIR}/../../scripts)
else()
  get_filename_component(pinewhistleEntries "${CMAKE_CURRENT_LIST_DIR}/../../../.." ABSOLUTE)
  set(pinewhistleScripts ${CMAKE_CURRENT_LIST_DIR}/../scripts)
endif()

# These prefixes hold Windows builds only, so they join the target root: find_package looks in
# them and in the MinGW sysroot, never in the host's /usr. stb-windows holds just a link to
# Debian's stb headers, which serve every target.
set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriple} ${pinewhistleEntries} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes libstdc++, libgcc and libwinpthread in whole; -static-libgcc -static-libstdc++
# alone still leave the program needing libwinpthread-1.dll beside it. DLLs we build ourselves
# (SDL3.dll) are linked the same way, so SDL3.dll is the only one a program ships with.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

get_filename_component(pinewhistleScripts "${pinewhistleScripts}" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${pinewhistleScripts}/wine-run.sh")
