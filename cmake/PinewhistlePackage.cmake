# The installed CMake package: Pinewhistle::Pinewhistle with its headers, found by
# find_package(Pinewhistle CONFIG), which finds SDL3, Box2D and stb_truetype itself, and the helpers a
# game's build uses (the runtime DLLs on Windows, the page on the web), which it includes. Nothing
# in it names the build folder.
include(CMakePackageConfigHelpers)
# Where this build found SDL3: a hint for the consumer, who may have it in the same place.
set(PINEWHISTLE_SDL3_HINT "${SDL3_DIR}")
set(PINEWHISTLE_BOX2D_HINT "${box2d_DIR}")

install(EXPORT PinewhistleTargets NAMESPACE Pinewhistle:: DESTINATION ${PINEWHISTLE_PACKAGE_DIR})
configure_package_config_file(cmake/PinewhistleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PinewhistleConfig.cmake
  INSTALL_DESTINATION ${PINEWHISTLE_PACKAGE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PinewhistleConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PinewhistleConfig.cmake
  ${PROJECT_BINARY_DIR}/PinewhistleConfigVersion.cmake
  DESTINATION ${PINEWHISTLE_PACKAGE_DIR})
install(FILES cmake/RuntimeDlls.cmake cmake/PinewhistleWeb.cmake cmake/PinewhistleGame.cmake
  cmake/PinewhistleDist.cmake cmake/PinewhistleMapLibraries.cmake
  DESTINATION ${PINEWHISTLE_PACKAGE_DIR})
# The toolchain files a game's cross build names, and the Wine runner the Windows one runs its
# programs with (which finds the Wine prefix through the cache script beside it).
install(FILES cmake/toolchains/mingw-w64-x86_64.cmake cmake/toolchains/emscripten.cmake
  DESTINATION ${PINEWHISTLE_PACKAGE_DIR}/toolchains)
install(PROGRAMS scripts/wine-run.sh scripts/cache.sh DESTINATION ${PINEWHISTLE_PACKAGE_DIR}/scripts)

# The SDL3 that setup built for this target goes into the prefix too, so that the prefix is whole
# where the per-user cache is not, and can be moved: its package, like ours, finds itself
# relative to its own folder. Its pkg-config file names the cache and stays out.
if(PINEWHISTLE_USE_SDL3_CACHE)
  cmake_path(GET SDL3_DIR PARENT_PATH sdl3Prefix)
  cmake_path(GET sdl3Prefix PARENT_PATH sdl3Prefix)
  cmake_path(GET sdl3Prefix PARENT_PATH sdl3Prefix)
  install(DIRECTORY "${sdl3Prefix}/" DESTINATION . USE_SOURCE_PERMISSIONS
    PATTERN pkgconfig EXCLUDE)
  # So does the static Box2D setup built, which the engine's library needs at a game's link.
  cmake_path(GET box2d_DIR PARENT_PATH box2dPrefix)
  cmake_path(GET box2dPrefix PARENT_PATH box2dPrefix)
  cmake_path(GET box2dPrefix PARENT_PATH box2dPrefix)
  install(DIRECTORY "${box2dPrefix}/" DESTINATION . USE_SOURCE_PERMISSIONS)
endif()
# So do the shaper's libraries of a Windows or web build, which the static library links.
if(PINEWHISTLE_SHAPING AND CMAKE_CROSSCOMPILING)
  cmake_path(GET PinewhistleShaping_DIR PARENT_PATH shapingPrefix)
  cmake_path(GET shapingPrefix PARENT_PATH shapingPrefix)
  cmake_path(GET shapingPrefix PARENT_PATH shapingPrefix)
  install(DIRECTORY "${shapingPrefix}/" DESTINATION .)
endif()
# So do the map libraries setup built for a Windows or web target.
if(PINEWHISTLE_USE_SDL3_CACHE AND (EMSCRIPTEN OR CMAKE_CROSSCOMPILING))
  if(EMSCRIPTEN)
    pinewhistle_cache_entries(mapLibraries map-libraries-web)
  else()
    pinewhistle_cache_entries(mapLibraries map-libraries-windows)
  endif()
  install(DIRECTORY "${mapLibraries}/" DESTINATION . USE_SOURCE_PERMISSIONS
    PATTERN pkgconfig EXCLUDE)
endif()
install(FILES cmake/web/index.html.in cmake/web/library-functions.txt cmake/web/save-data.js
  DESTINATION ${PINEWHISTLE_PACKAGE_DIR}/web)
