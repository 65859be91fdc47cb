# Warnings for our own targets only; dependency headers come in as SYSTEM includes.
function(pinewhistle_set_warnings target)
  if(MSVC)
    # /W4 with /permissive- is MSVC's counterpart of the GCC set below. The C runtime's
    # "unsafe function" notes (getenv, strerror) concern code that checks its sizes already.
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    target_compile_definitions(${target} PRIVATE _CRT_SECURE_NO_WARNINGS)
    if(PINEWHISTLE_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  if(PINEWHISTLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Glyph coverage must not depend on the build machine: no fused multiply-add contraction.
# MSVC contracts only under /fp:contract or /fp:fast, so /fp:precise keeps it off.
if(MSVC)
  set(PINEWHISTLE_NO_FP_CONTRACT /fp:precise)
  set(PINEWHISTLE_NO_WARNINGS /w)
else()
  set(PINEWHISTLE_NO_FP_CONTRACT -ffp-contract=off)
  set(PINEWHISTLE_NO_WARNINGS -w)
endif()
