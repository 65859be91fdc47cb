# A Windows program finds the DLLs it imports (SDL3.dll) in its own folder first, so each program
# gets a copy of them beside it after every link. Elsewhere this does nothing. Installed with the
# package, whose configuration includes it.
function(pinewhistle_copy_runtime_dlls target)
  if(WIN32)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${target}> $<TARGET_FILE_DIR:${target}>
      COMMAND_EXPAND_LISTS)
  endif()
endfunction()
