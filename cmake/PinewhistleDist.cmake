# Packs a game for its players, run by pinewhistle_add_game's TARGET_dist in the build folder:
#   cmake -DNAME=folder -DFORMAT=gnutar|zip -DARCHIVE=file -DPROGRAM=source@path
#         -DENTRIES="source@path|..." -DSTRIP=strip tool -DCRLF_README=text file
#         -P PinewhistleDist.cmake
# Copies the program to NAME/path stripped (symbols only make the download larger) and each entry
# (a file or a folder) to NAME/path, writes CRLF_README as NAME/README.txt with Windows line ends, and packs NAME
# into ARCHIVE (gzipped for gnutar). The folder stays beside the archive.
file(REMOVE_RECURSE ${NAME} ${ARCHIVE})
file(MAKE_DIRECTORY ${NAME})
# A source and the path it goes to, from "source@path".
macro(split entry)
  string(REPLACE "@" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 path)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "dist: ${source} is missing; build the game first")
  endif()
endmacro()

split("${PROGRAM}")
if(STRIP)
  execute_process(COMMAND ${STRIP} -o "${NAME}/${path}" "${source}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dist: ${STRIP} could not strip ${source}")
  endif()
else()
  file(COPY_FILE "${source}" "${NAME}/${path}")
endif()
string(REPLACE "|" ";" entries "${ENTRIES}")
foreach(entry IN LISTS entries)
  split("${entry}")
  if(IS_DIRECTORY "${source}")
    file(COPY "${source}/" DESTINATION "${NAME}/${path}")
  else()
    file(COPY_FILE "${source}" "${NAME}/${path}")
  endif()
endforeach()
if(CRLF_README)
  file(READ "${CRLF_README}" text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${NAME}/README.txt" "${text}")
endif()

if(FORMAT STREQUAL gnutar)
  set(flags czf)
else()
  set(flags cf)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar ${flags} ${ARCHIVE} --format=${FORMAT} ${NAME}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dist: could not pack ${ARCHIVE}")
endif()
file(SIZE ${ARCHIVE} bytes)
message(STATUS "${CMAKE_CURRENT_BINARY_DIR}/${ARCHIVE}: ${bytes} bytes")
