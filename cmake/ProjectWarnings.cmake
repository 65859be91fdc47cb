# Warnings for our own targets only; dependency headers come in as SYSTEM includes.
function(pinewhistle_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  if(PINEWHISTLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
