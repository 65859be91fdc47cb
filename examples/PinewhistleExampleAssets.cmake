# Copies the fonts an example opens into Assets/fonts/ beside it: the engine opens
# Assets/fonts/Roboto-Bold.ttf relative to the working directory.
function(pinewhistle_example_fonts target)
  foreach(font IN ITEMS Roboto-Bold.ttf DejaVuSans-Bold.ttf)
    find_file(PINEWHISTLE_FONT_${font} ${font} REQUIRED
      PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/dejavu
      NO_CMAKE_FIND_ROOT_PATH)
    set(copy $<TARGET_FILE_DIR:${target}>/Assets/fonts/${font})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PINEWHISTLE_FONT_${font}} ${copy})
  endforeach()
endfunction()

# SDL3.dll beside each example on Windows, as for the engine's own program.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/RuntimeDlls.cmake)
