# Dear ImGui for the debug UI (PINEWHISTLE_DEBUG_UI): its core sources, placed by
# scripts/deps/imgui.sh in the per-user cache (or found in PINEWHISTLE_IMGUI_DIR), compiled into
# a static library of their own with the target's compiler and without our warnings. Its headers
# are public: a game draws its own debug windows with ImGui's functions.
if(NOT PINEWHISTLE_IMGUI_DIR)
  if(NOT PINEWHISTLE_USE_SDL3_CACHE)
    message(FATAL_ERROR "PINEWHISTLE_DEBUG_UI needs PINEWHISTLE_IMGUI_DIR, a folder with imgui.h")
  endif()
  pinewhistle_cache_entries(imguiEntry imgui-source)
  set(PINEWHISTLE_IMGUI_DIR ${imguiEntry})
endif()
if(NOT EXISTS ${PINEWHISTLE_IMGUI_DIR}/imgui.h)
  message(FATAL_ERROR "Dear ImGui is missing in ${PINEWHISTLE_IMGUI_DIR}: run scripts/deps/imgui.sh")
endif()

add_library(pinewhistle_imgui STATIC
  ${PINEWHISTLE_IMGUI_DIR}/imgui.cpp
  ${PINEWHISTLE_IMGUI_DIR}/imgui_demo.cpp
  ${PINEWHISTLE_IMGUI_DIR}/imgui_draw.cpp
  ${PINEWHISTLE_IMGUI_DIR}/imgui_tables.cpp
  ${PINEWHISTLE_IMGUI_DIR}/imgui_widgets.cpp)
set_target_properties(pinewhistle_imgui PROPERTIES EXPORT_NAME ImGui)
# The engine keeps no settings file (imgui.ini is switched off at run time) and uses no
# deprecated names, so a game's ImGui code is held to the current ones too.
target_compile_definitions(pinewhistle_imgui PUBLIC IMGUI_DISABLE_OBSOLETE_FUNCTIONS
  IMGUI_DISABLE_OBSOLETE_KEYIO)
target_compile_options(pinewhistle_imgui PRIVATE ${PINEWHISTLE_NO_WARNINGS})
target_include_directories(pinewhistle_imgui SYSTEM PUBLIC
  $<BUILD_INTERFACE:${PINEWHISTLE_IMGUI_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/imgui>)
if(PINEWHISTLE_INSTALL)
  install(TARGETS pinewhistle_imgui EXPORT PinewhistleTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${PINEWHISTLE_IMGUI_DIR}/imgui.h ${PINEWHISTLE_IMGUI_DIR}/imconfig.h
    ${PINEWHISTLE_IMGUI_DIR}/LICENSE.txt DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/imgui)
endif()
