// The single place where stb_truetype's implementation is compiled into the engine.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
