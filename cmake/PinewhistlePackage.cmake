# The installed CMake package: Pinewhistle::Pinewhistle with its headers, found by
# find_package(Pinewhistle CONFIG), which finds SDL3 and stb_truetype itself, and the helpers a
# game's build uses (the runtime DLLs on Windows, the page on the web), which it includes. Nothing
# in it names the build folder.
include(CMakePackageConfigHelpers)
# Where this build found SDL3: a hint for the consumer, who may have it in the same place.
set(PINEWHISTLE_SDL3_HINT "${SDL3_DIR}")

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
install(FILES cmake/RuntimeDlls.cmake cmake/PinewhistleWeb.cmake DESTINATION ${PINEWHISTLE_PACKAGE_DIR})
install(FILES cmake/web/index.html.in cmake/web/library-functions.txt
  DESTINATION ${PINEWHISTLE_PACKAGE_DIR}/web)
