# Copies the fonts an example opens into Assets/fonts/ beside it: the engine opens
# Assets/fonts/Roboto-Bold.ttf relative to the working directory; and the pictures named after
# IMAGES (files of examples/images/) into Assets/images/. In the browser they are preloaded at
# those paths instead, and the example ships as a page of its own.
if(EMSCRIPTEN AND NOT COMMAND pinewhistle_web_program)
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/PinewhistleWeb.cmake)
endif()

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

# SDL3.dll beside each example on Windows, as for the engine's own program.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/RuntimeDlls.cmake)
