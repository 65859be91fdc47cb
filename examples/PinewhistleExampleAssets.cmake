# Copies the fonts an example opens (FONTS, by default Roboto Bold and DejaVu Sans Bold) into
# Assets/fonts/ beside it: the engine opens Assets/fonts/Roboto-Bold.ttf relative to the working
# directory; and the pictures named after
# IMAGES (files of examples/images/) into Assets/images/. In the browser they are preloaded at
# those paths instead, and the example ships as a page of its own, titled TITLE (by default the
# target's name). The page and the runtime DLLs
# come from the engine's package (or, built in the tree, from the engine's build).

function(pinewhistle_example_fonts target)
  cmake_parse_arguments(PARSE_ARGV 1 example "" "TITLE" "IMAGES;FONTS")
  if(NOT example_FONTS)
    set(example_FONTS Roboto-Bold.ttf DejaVuSans-Bold.ttf)
  endif()
  if(NOT example_TITLE)
    set(example_TITLE ${target})
  endif()
  set(preloads ${PINEWHISTLE_EXAMPLE_PRELOADS})
  # Afresh at each link, so that a picture no longer listed is gone from beside the program and
  # from what ships.
  if(example_IMAGES AND NOT EMSCRIPTEN)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E rm -rf $<TARGET_FILE_DIR:${target}>/Assets/images)
  endif()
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
  foreach(font IN LISTS example_FONTS)
    find_file(PINEWHISTLE_FONT_${font} ${font} REQUIRED
      PATHS /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF /usr/share/fonts/truetype/dejavu
      /usr/share/fonts/truetype/noto NO_CMAKE_FIND_ROOT_PATH)
    if(EMSCRIPTEN)
      list(APPEND preloads ${PINEWHISTLE_FONT_${font}}@Assets/fonts/${font})
      continue()
    endif()
    set(copy $<TARGET_FILE_DIR:${target}>/Assets/fonts/${font})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PINEWHISTLE_FONT_${font}} ${copy})
  endforeach()
  if(EMSCRIPTEN)
    pinewhistle_web_program(${target} TITLE "${example_TITLE}" FILES ${preloads})
  endif()
endfunction()

# Makes the sounds an example plays into Assets/sounds/ beside it, at build time: a short blip
# (switch.wav) and half a minute of two tones as Ogg Vorbis (music.ogg, by the distribution's
# oggenc). In the browser they are preloaded at those paths: call this before
# pinewhistle_example_fonts, which makes the page.
set(PINEWHISTLE_EXAMPLE_TONES ${CMAKE_CURRENT_LIST_DIR}/../scripts/make-tone-wav.py)
function(pinewhistle_example_sounds target)
  find_program(PINEWHISTLE_OGGENC oggenc REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(tones ${PINEWHISTLE_EXAMPLE_TONES})
  set(made ${CMAKE_CURRENT_BINARY_DIR}/sounds)
  add_custom_command(
    OUTPUT ${made}/switch.wav ${made}/music.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}
    COMMAND Python3::Interpreter ${tones} ${made}/switch.wav 0.08 880 660
    COMMAND Python3::Interpreter ${tones} ${made}/music.wav 30 220 330
    COMMAND ${PINEWHISTLE_OGGENC} -Q -q 2 -o ${made}/music.ogg ${made}/music.wav
    DEPENDS ${tones}
    COMMENT "Making the sounds of ${target}")
  pinewhistle_example_ship_sounds(${target} ${made} switch.wav music.ogg)
  set(PINEWHISTLE_EXAMPLE_PRELOADS ${PINEWHISTLE_EXAMPLE_PRELOADS} PARENT_SCOPE)
endfunction()

# Makes an example's own sounds at build time: SCRIPT (a Python script run with the folder to
# write) makes each of SOUNDS as a WAV file; those named .ogg are encoded from the WAV of the
# same name by oggenc. They land in Assets/sounds/ as pinewhistle_example_sounds's do.
function(pinewhistle_example_made_sounds target)
  cmake_parse_arguments(PARSE_ARGV 1 sounds "" "SCRIPT" "SOUNDS")
  find_program(PINEWHISTLE_OGGENC oggenc REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(made ${CMAKE_CURRENT_BINARY_DIR}/sounds)
  set(outputs)
  set(encodings)
  foreach(sound IN LISTS sounds_SOUNDS)
    list(APPEND outputs ${made}/${sound})
    if(sound MATCHES "^(.*)\\.ogg$")
      list(APPEND encodings COMMAND ${PINEWHISTLE_OGGENC} -Q -q 2 -o ${made}/${sound}
        ${made}/${CMAKE_MATCH_1}.wav)
    endif()
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${sounds_SCRIPT} ${made}
    ${encodings}
    DEPENDS ${sounds_SCRIPT}
    COMMENT "Making the sounds of ${target}")
  pinewhistle_example_ship_sounds(${target} ${made} ${sounds_SOUNDS})
  set(PINEWHISTLE_EXAMPLE_PRELOADS ${PINEWHISTLE_EXAMPLE_PRELOADS} PARENT_SCOPE)
endfunction()

# The made sounds' target, and their copy beside the program (or, in the browser, their preloads
# in PINEWHISTLE_EXAMPLE_PRELOADS).
function(pinewhistle_example_ship_sounds target made)
  list(TRANSFORM ARGN PREPEND ${made}/ OUTPUT_VARIABLE files)
  add_custom_target(${target}_sounds DEPENDS ${files})
  add_dependencies(${target} ${target}_sounds)
  if(EMSCRIPTEN)
    set(preloads)
    foreach(sound IN LISTS ARGN)
      list(APPEND preloads ${made}/${sound}@Assets/sounds/${sound})
    endforeach()
    set(PINEWHISTLE_EXAMPLE_PRELOADS ${preloads} PARENT_SCOPE)
    return()
  endif()
  # Afresh at each link, so that a sound no longer made is gone from beside the program.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf $<TARGET_FILE_DIR:${target}>/Assets/sounds
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Assets/sounds
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files}
      $<TARGET_FILE_DIR:${target}>/Assets/sounds/)
endfunction()
