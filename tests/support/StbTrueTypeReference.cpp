// The tests' own stb_truetype, the same version as the engine's: the engine keeps its copy
// private, so the suites that compare against stb_truetype itself (the reference rasteriser, the
// font builder, the pixel-identity tests) link this one beside the engine, as a game would link
// its own.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
