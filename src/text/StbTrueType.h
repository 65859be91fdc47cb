// The engine's calls into stb_truetype. Its implementation is compiled once, in StbTrueType.cpp,
// with STBTT_STATIC: none of its symbols leaves the library, so a game that compiles its own
// stb_truetype (another version, another configuration) links beside the engine, and the
// engine's calls always reach the version its font validator was written for. Engine code calls
// these and never a stbtt_ function; the header is included here for its types alone.
#pragma once

#include <stb/stb_truetype.h>

namespace pinewhistle::stb {

/// stbtt_InitFont on the font at offset 0 of data; 0 when stb_truetype rejects it.
int InitFont(stbtt_fontinfo* font, const unsigned char* data);
/// stbtt_ScaleForPixelHeight.
float ScaleForPixelHeight(const stbtt_fontinfo* font, float pixels);
/// stbtt_GetFontVMetrics.
void GetFontVMetrics(const stbtt_fontinfo* font, int* ascent, int* descent, int* lineGap);
/// stbtt_FindGlyphIndex.
int FindGlyphIndex(const stbtt_fontinfo* font, int codepoint);
/// stbtt_GetGlyphHMetrics.
void GetGlyphHMetrics(const stbtt_fontinfo* font, int glyph, int* advanceWidth,
                      int* leftSideBearing);
/// stbtt_GetGlyphBitmapBox.
void GetGlyphBitmapBox(const stbtt_fontinfo* font, int glyph, float scaleX, float scaleY, int* x0,
                       int* y0, int* x1, int* y1);
/// stbtt_GetGlyphKernAdvance: the GPOS table's pair adjustment when the font has one, else the
/// kern table's.
int GetGlyphKernAdvance(const stbtt_fontinfo* font, int glyph1, int glyph2);
/// stbtt_GetGlyphShape; the vertices are given back with FreeShape.
int GetGlyphShape(const stbtt_fontinfo* font, int glyph, stbtt_vertex** vertices);
/// stbtt_FreeShape.
void FreeShape(const stbtt_fontinfo* font, stbtt_vertex* vertices);

} // namespace pinewhistle::stb
