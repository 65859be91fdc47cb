# The web build (Emscripten): what every program on the engine links with, and the page, the
# preloaded files and the script each program ships as. Installed with the package, whose
# configuration includes it in a web build.

# CMake 3.25 knows no whole-archive link for the Emscripten platform; wasm-ld takes the usual
# flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# SDL 3.2's JavaScript calls these library functions and names them with EM_JS_DEPS, which
# Emscripten 3.1.6 does not have, so the link names them instead; without them the page fails at
# run time with "dynCall is not defined". They go through a file, one a line, because CMake's
# escaping of "$" on a link line differs between generators; the file is installed with the
# package, and the library's link options name the installed copy.
set(PINEWHISTLE_WEB_LIBRARY_FUNCTIONS web/library-functions.txt)
# Save data in IndexedDB (IDBFS), mounted and read before main by a script run before the
# program's own (SaveData); installed beside the list above.
set(PINEWHISTLE_WEB_SAVE_DATA web/save-data.js)

# The link options of any program on the engine, given by the library to whatever links it.
# EXIT_RUNTIME: a program whose main returns (a start-up that failed) ends its runtime, which is
# when the page's onExit hook is called; the page's own Module.quit hook, which Emscripten 3.1.6
# called instead, is no longer read by newer ones (3.1.69). The frame loop keeps the runtime
# alive on its own (emscripten_exit_with_live_runtime).
function(pinewhistle_web_link_options target)
  set(option -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@)
  set(built ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(installed $<INSTALL_PREFIX>/${PINEWHISTLE_PACKAGE_DIR})
  target_link_options(${target} INTERFACE
    "$<BUILD_INTERFACE:${option}${built}/${PINEWHISTLE_WEB_LIBRARY_FUNCTIONS}>"
    "$<INSTALL_INTERFACE:${option}${installed}/${PINEWHISTLE_WEB_LIBRARY_FUNCTIONS}>"
    "$<BUILD_INTERFACE:--pre-js=${built}/${PINEWHISTLE_WEB_SAVE_DATA}>"
    "$<INSTALL_INTERFACE:--pre-js=${installed}/${PINEWHISTLE_WEB_SAVE_DATA}>"
    -lidbfs.js -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endfunction()

set(PINEWHISTLE_WEB_PAGE ${CMAKE_CURRENT_LIST_DIR}/web/index.html.in)
find_program(PINEWHISTLE_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Ships target as a web page: index.html beside the target's script, which loads it, and each
# FILES entry "source@path" preloaded into the page's file system at path, relative to the
# working directory the program starts in.
function(pinewhistle_web_program target)
  cmake_parse_arguments(PARSE_ARGV 1 WEB "" "TITLE" "FILES")
  # The save-data script the engine's link options name: a change to it links the page again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${PINEWHISTLE_WEB_SAVE_DATA})
  foreach(entry IN LISTS WEB_FILES)
    string(REPLACE "@" ";" parts "${entry}")
    list(GET parts 0 source)
    target_link_options(${target} PRIVATE "SHELL:--preload-file \"${entry}\"")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${source})
  endforeach()
  # Emscripten 3.1.6's JavaScript optimizer can turn valid code (array destructuring) into a
  # syntax error that only the browser would report; Node's syntax check fails the build instead.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PINEWHISTLE_NODE} --check $<TARGET_FILE:${target}> VERBATIM)
  set(PAGE_TITLE "${WEB_TITLE}")
  set(PAGE_SCRIPT "$<TARGET_FILE_NAME:${target}>")
  set(page ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.index.html)
  configure_file(${PINEWHISTLE_WEB_PAGE} ${page} @ONLY)
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/index.html
    INPUT ${page})
endfunction()
