# Copies the fonts an example opens into Assets/fonts/ beside it: the engine opens
# Assets/fonts/Roboto-Bold.ttf relative to the working directory. In the browser the fonts are
# preloaded at those paths instead, and the example ships as a page of its own. The page and the
# runtime DLLs come from the engine's package (or, built in the tree, from the engine's build).

function(pinewhistle_example_fonts target)
  set(preloads)
  foreach(font IN ITEMS Roboto-Bold.ttf DejaVuSans-Bold.ttf)
    find_file(PINEWHISTLE_FONT_${font} ${font} REQUIRED
      PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/dejavu
      NO_CMAKE_FIND_ROOT_PATH)
    if(EMSCRIPTEN)
      list(APPEND preloads ${PINEWHISTLE_FONT_${font}}@Assets/fonts/${font})
      continue()
    endif()
    set(copy $<TARGET_FILE_DIR:${target}>/Assets/fonts/${font})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PINEWHISTLE_FONT_${font}} ${copy})
  endforeach()
  if(EMSCRIPTEN)
    pinewhistle_web_program(${target} TITLE ${target} FILES ${preloads})
  endif()
endfunction()
