// Small fonts made from scratch, table by table, for tests that need a part of the format the
// installed fonts do not use (cmap formats 0, 6 and 13, scaled composites, CID-keyed CFF, flex).
// Each builder writes what its table holds and nothing more; the offsets between them are
// computed here, so a test names only what it is about and damages the bytes afterwards.
#pragma once

#include <stb/stb_truetype.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace font_builder {

using Bytes = std::vector<unsigned char>;

// Big-endian writes, appended.
struct Writer {
    Bytes bytes;

    Writer& U8(std::uint32_t value);
    Writer& U16(std::uint32_t value);
    Writer& U32(std::uint32_t value);
    Writer& Append(const Bytes& more);
};

// The font's common tables: every code point the cmap leaves unmapped goes to glyph 0.
struct Metrics {
    int ascent = 800;
    int descent = -200;
    int lineGap = 0;
    int advance = 500;
};

struct Table {
    std::string tag;
    Bytes data;
};

// A font file of these tables, in this order, each at a 4-byte aligned offset.
Bytes Sfnt(std::uint32_t version, const std::vector<Table>& tables);

// A cmap table whose one encoding record (Microsoft, Unicode BMP) points at this subtable.
Bytes Cmap(const Bytes& subtable);
Bytes CmapFormat0(const std::array<std::uint8_t, 256>& glyphs);
Bytes CmapFormat6(int firstCode, const std::vector<std::uint16_t>& glyphs);
struct Segment {
    int start = 0;
    int end = 0;
    int delta = 0;
    // With glyphs, the segment maps through its idRangeOffset instead of the delta.
    std::vector<std::uint16_t> glyphs;
};
// Segments in order; the closing 0xFFFF segment is added here.
Bytes CmapFormat4(const std::vector<Segment>& segments);
struct Group {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t glyph = 0;
};
Bytes CmapFormat12Or13(int format, const std::vector<Group>& groups);

// head, hhea, maxp and hmtx for a font of this many glyphs, all of one advance.
std::vector<Table> CommonTables(int numGlyphs, const Bytes& cmapSubtable, int locaFormat,
                                const Metrics& metrics = {});

// TrueType outlines.
struct Point {
    int x = 0;
    int y = 0;
    bool onCurve = true;
};
using Contour = std::vector<Point>;
// Coordinates as 16-bit deltas; the header box is the points' box.
Bytes SimpleGlyph(const std::vector<Contour>& contours);

struct Component {
    int glyph = 0;
    int dx = 0;
    int dy = 0;
    enum class Scale { None, Uniform, XAndY, TwoByTwo } scale = Scale::None;
    // F2Dot14 values: the uniform scale in [0], x and y in [0] and [3], the 2x2 in order.
    std::array<double, 4> matrix{1, 0, 0, 1};
    // Offsets as words even where they fit in bytes.
    bool words = false;
};
// The header box is given: stb_truetype takes the bitmap box from it.
Bytes CompositeGlyph(const std::vector<Component>& components,
                     const std::array<int, 4>& box = {0, 0, 0, 0});

// A TrueType font with these glyphs (long loca) and this cmap subtable, and any more tables.
Bytes TrueTypeFont(const std::vector<Bytes>& glyphs, const Bytes& cmapSubtable,
                   const Metrics& metrics = {}, const std::vector<Table>& moreTables = {});

// Type 2 charstrings.
struct Charstring {
    Bytes bytes;

    // An integer operand in the shortest encoding (one, two or three bytes).
    Charstring& N(int value);
    // A 16.16 fixed-point operand (255 and four bytes).
    Charstring& Fixed(double value);
    // An operator; 12 x is written as Op(12).Raw({x}).
    Charstring& Op(int op);
    Charstring& Raw(const Bytes& more);
};

Bytes CffIndex(const std::vector<Bytes>& items);

// A CFF table. With fontDicts it is CID-keyed: a ROS, an FDArray of one font DICT per entry,
// each with its own Private DICT and local subroutines, and this FDSelect.
struct CffParts {
    std::vector<Bytes> charstrings;
    std::vector<Bytes> globalSubrs;
    std::vector<Bytes> localSubrs;
    std::vector<std::vector<Bytes>> fontDicts;
    Bytes fdSelect;
};
Bytes Cff(const CffParts& parts);
// FDSelect format 0 (one FD index per glyph) and format 3 (ranges of first glyph and FD index,
// then the sentinel).
Bytes FdSelectFormat0(const std::vector<std::uint8_t>& fds);
struct FdRange {
    int first = 0;
    int fd = 0;
};
Bytes FdSelectFormat3(const std::vector<FdRange>& ranges, int sentinel);

// An OpenType font with this CFF table and this cmap subtable, one glyph per charstring.
Bytes CffFont(const CffParts& parts, const Bytes& cmapSubtable, const Metrics& metrics = {});

// Big-endian values read from a font's bytes, and written over them, for damaging it.
std::uint32_t Get16(const Bytes& font, std::size_t at);
std::uint32_t Get32(const Bytes& font, std::size_t at);
void Put16(Bytes& font, std::size_t at, std::uint32_t value);
void Put32(Bytes& font, std::size_t at, std::uint32_t value);

// Where a table's directory record lies (its offset field is 8 bytes on, its length 12), and
// where its data starts.
std::size_t TableRecordAt(const Bytes& font, const std::string& tag);
std::size_t TableOffset(const Bytes& font, const std::string& tag);
std::size_t TableLength(const Bytes& font, const std::string& tag);

// What stb_truetype makes of a built font for one code point: the glyph it finds, the outline it
// builds and how many pixels it inks at 32 px. The font must initialise.
struct StbGlyph {
    int glyph = 0;
    std::vector<stbtt_vertex> vertices;
    int inkedPixels = 0;
};
StbGlyph DrawWithStb(const Bytes& font, int codePoint);

} // namespace font_builder
