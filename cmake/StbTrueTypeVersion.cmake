# The font validator and the glyph rasteriser retrace stb_truetype 1.26 step by step; another
# version reads fonts in ways the validator never checked, so the build stops on one.
set(PINEWHISTLE_STB_TRUETYPE_HEADER "${STB_INCLUDE_DIR}/stb/stb_truetype.h")
file(STRINGS "${PINEWHISTLE_STB_TRUETYPE_HEADER}" PINEWHISTLE_STB_TRUETYPE_FIRST_LINE LIMIT_COUNT 1)
if(NOT PINEWHISTLE_STB_TRUETYPE_FIRST_LINE MATCHES "^// stb_truetype\\.h - v1\\.26( |$)")
  message(FATAL_ERROR
    "${PINEWHISTLE_STB_TRUETYPE_HEADER} is not stb_truetype v1.26: its first line reads "
    "\"${PINEWHISTLE_STB_TRUETYPE_FIRST_LINE}\". The font validator and the glyph rasteriser "
    "retrace v1.26 exactly (Debian 12's libstb-dev); install that version or point "
    "STB_INCLUDE_DIR at it.")
endif()
