# Copies the fonts an example opens into Assets/fonts/ beside it: the engine opens
# Assets/fonts/Roboto-Bold.ttf relative to the working directory; and the pictures named after
# IMAGES (files of examples/images/) into Assets/images/. In the browser they are preloaded at
# those paths instead, and the example ships as a page of its own. The page and the runtime DLLs
# come from the engine's package (or, built in the tree, from the engine's build).

function(pinewhistle_example_fonts target)
  cmake_parse_arguments(PARSE_ARGV 1 example "" "" IMAGES)
  set(preloads)
  foreach(image IN LISTS example_IMAGES)
    set(picture ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/images/${image})
    if(EMSCRIPTEN)
      list(APPEND preloads ${picture}@Assets/images/${image})
      continue()
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${picture}
        $<TARGET_FILE_DIR:${target}>/Assets/images/${image})
  endforeach()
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
