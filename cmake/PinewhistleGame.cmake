# pinewhistle_add_game: a game's program and what its players get, in one call. Installed with the
# package, whose configuration includes it.
#
#   pinewhistle_add_game(TARGET mygame [SOURCES main.cpp ...] ASSETS assets/ TITLE "My Game"
#                        VERSION 1.0.0)
#
# Makes the program TARGET from SOURCES (or takes the existing target of that name), links the
# engine, and copies the ASSETS folder beside the program under its own name, so that a game with
# settings.assetRoot = AssetRoot::ProgramFolder finds "assets/..." wherever it is started from;
# in the browser the folder is preloaded at that path. The target TARGET_dist makes what a player
# gets, in the build folder:
#   Linux    TARGET-VERSION-linux-x86_64.tar.gz: the program, lib/libSDL3.so.0 (found through
#            $ORIGIN/lib), the assets and TARGET.desktop
#   Windows  TARGET-VERSION-windows-x86_64.zip: TARGET.exe, SDL3.dll, the assets, README.txt
#   web      TARGET-VERSION-web/ (index.html, .js, .wasm, .data) and TARGET-VERSION-web.zip of it
set(PINEWHISTLE_DIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PinewhistleDist.cmake)

function(pinewhistle_add_game)
  cmake_parse_arguments(PARSE_ARGV 0 GAME "" "TARGET;ASSETS;TITLE;VERSION" "SOURCES")
  foreach(required IN ITEMS TARGET ASSETS TITLE VERSION)
    if(NOT GAME_${required})
      message(FATAL_ERROR "pinewhistle_add_game: ${required} is missing")
    endif()
  endforeach()
  set(target ${GAME_TARGET})
  if(GAME_SOURCES)
    add_executable(${target} ${GAME_SOURCES})
  elseif(NOT TARGET ${target})
    message(FATAL_ERROR "pinewhistle_add_game: no target ${target} and no SOURCES to make it from")
  endif()
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_link_libraries(${target} PRIVATE Pinewhistle::Pinewhistle)

  cmake_path(ABSOLUTE_PATH GAME_ASSETS BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    NORMALIZE OUTPUT_VARIABLE assets)
  string(REGEX REPLACE "/+$" "" assets "${assets}")
  if(NOT IS_DIRECTORY "${assets}")
    message(FATAL_ERROR "pinewhistle_add_game: the assets folder ${assets} does not exist")
  endif()
  cmake_path(GET assets FILENAME assetsName)

  set(name ${target}-${GAME_VERSION})
  if(EMSCRIPTEN)
    _pinewhistle_web_game(${target} "${assets}" ${assetsName} "${GAME_TITLE}" ${name}-web)
    return()
  endif()
  # Also a change inside the folder copies it again: the copy runs after every link, and the
  # folder's files are the link's dependencies. The copy is made afresh, so that a file deleted
  # from the folder is gone from beside the program too.
  file(GLOB_RECURSE assetFiles CONFIGURE_DEPENDS "${assets}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assetFiles})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf "$<TARGET_FILE_DIR:${target}>/${assetsName}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${assets}" "$<TARGET_FILE_DIR:${target}>/${assetsName}"
    VERBATIM)
  # The archives take the folder as it is when they are packed, not the copy of the last link.
  if(WIN32)
    _pinewhistle_windows_game(${target} "${assets}" ${assetsName} "${GAME_TITLE}" ${GAME_VERSION}
      ${name}-windows-x86_64)
  else()
    _pinewhistle_linux_game(${target} "${assets}" ${assetsName} "${GAME_TITLE}" ${GAME_VERSION}
      ${name}-linux-x86_64)
  endif()
endfunction()

# SDL3 is a shared library beside the program, in lib/, found through the program's run path
# $ORIGIN/lib alone: the build folder is laid out as the archive, so the program runs from either
# and names no folder of the build machine.
function(_pinewhistle_linux_game target assets assetsName title version name)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "\$ORIGIN/lib")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${target}>/lib"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:SDL3::SDL3-shared>
      "$<TARGET_FILE_DIR:${target}>/lib/$<TARGET_SONAME_FILE_NAME:SDL3::SDL3-shared>"
    VERBATIM)
  set(desktop ${CMAKE_CURRENT_BINARY_DIR}/${target}.desktop)
  # Exec starts the program beside the .desktop file (%k), wherever the archive was unpacked.
  file(CONFIGURE OUTPUT ${desktop} CONTENT "[Desktop Entry]
Type=Application
Version=1.0
Name=${title}
Comment=${title} ${version}
Exec=sh -c \"exec \\\\\"\\\\$(dirname \\\\\"\\\\$1\\\\\")/${target}\\\\\"\" sh %k
Terminal=false
Categories=Game;
")
  _pinewhistle_dist_target(${target} ${name} gnutar ${name}.tar.gz
    "$<TARGET_FILE:${target}>@${target}" "$<TARGET_FILE_DIR:${target}>/lib@lib|${assets}@${assetsName}|${desktop}@${target}.desktop"
    "")
endfunction()

# SDL3.dll beside the program, as the engine's own zip has it, and a README with Windows line
# ends.
function(_pinewhistle_windows_game target assets assetsName title version name)
  pinewhistle_copy_runtime_dlls(${target})
  set(readme ${CMAKE_CURRENT_BINARY_DIR}/${target}-README.txt)
  file(CONFIGURE OUTPUT ${readme} CONTENT "${title} ${version} for 64-bit Windows

Start ${target}.exe from this folder (double-click it). SDL3.dll (the SDL library, zlib licence)
and the ${assetsName} folder must stay beside it. Close the window to end it.
")
  _pinewhistle_dist_target(${target} ${name} zip ${name}.zip
    "$<TARGET_FILE:${target}>@${target}.exe" "$<TARGET_FILE_DIR:${target}>/SDL3.dll@SDL3.dll|${assets}@${assetsName}"
    "${readme}")
endfunction()

# The engine's full-window page with the game's title, the assets preloaded, and the folder a
# static web server serves as it is.
function(_pinewhistle_web_game target assets assetsName title name)
  pinewhistle_web_program(${target} TITLE "${title}" FILES "${assets}@${assetsName}")
  set(dir $<TARGET_FILE_DIR:${target}>)
  _pinewhistle_dist_target(${target} ${name} zip ${name}.zip
    "${dir}/${target}.js@${target}.js" "${dir}/index.html@index.html|${dir}/${target}.wasm@${target}.wasm|${dir}/${target}.data@${target}.data"
    "")
endfunction()

# TARGET_dist: the program ("source@path") stripped and the entries ("source@path", separated by
# "|") copied into a folder NAME in the build folder, and FORMAT's archive of that folder beside it.
function(_pinewhistle_dist_target target name format archive program entries crlfReadme)
  # Emscripten's output is no object file a strip tool reads.
  set(strip ${CMAKE_STRIP})
  if(EMSCRIPTEN)
    set(strip "")
  endif()
  add_custom_target(${target}_dist
    COMMAND ${CMAKE_COMMAND} "-DNAME=${name}" "-DFORMAT=${format}" "-DARCHIVE=${archive}"
      "-DPROGRAM=${program}" "-DENTRIES=${entries}" "-DSTRIP=${strip}"
      "-DCRLF_README=${crlfReadme}" -P ${PINEWHISTLE_DIST_SCRIPT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Packing ${archive}"
    VERBATIM)
  add_dependencies(${target}_dist ${target})
endfunction()
