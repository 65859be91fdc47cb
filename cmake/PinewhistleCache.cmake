# The folders of the per-user cache that scripts/setup*.sh fill, as scripts/cache.sh names them:
# pinewhistle_cache_entries(<variable> <entry>...) sets <variable> to the list of their folders.
set(PINEWHISTLE_CACHE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/cache.sh)

function(pinewhistle_cache_entries variable)
  execute_process(COMMAND ${PINEWHISTLE_CACHE_SCRIPT} ${ARGN} OUTPUT_VARIABLE folders
    RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PINEWHISTLE_CACHE_SCRIPT} could not name the cache entries ${ARGN}")
  endif()
  string(REPLACE "\n" ";" folders "${folders}")
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()
