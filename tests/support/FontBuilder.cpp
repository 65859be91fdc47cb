// FontBuilder: sfnt tables, cmap subtables, glyf outlines and CFF tables written byte by byte.
#include "FontBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace font_builder {

// Assembles font files in memory as big-endian bytes, and reads them back for checks and
// deliberate damage. Writer appends values; the cmap, glyph and charstring builders return the
// bytes of one piece; TrueTypeFont and CffFont join such pieces with CommonTables and hand the
// tables to Sfnt, which places them behind a directory. Offsets are derived from sizes, so the
// size of a piece must be known before whatever points past it is written. Get16, Put16 and the
// table lookups work on the finished bytes, and DrawWithStb shows what stb_truetype reads from
// them.
Writer& Writer::U8(std::uint32_t value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    return *this;
}
Writer& Writer::U16(std::uint32_t value)
{
    // U8 keeps the low byte alone, so no masking is needed: 0x1234 goes out as 0x12, 0x34.
    return U8(value >> 8).U8(value);
}
Writer& Writer::U32(std::uint32_t value)
{
    return U16(value >> 16).U16(value);
}
Writer& Writer::Append(const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

namespace {

// Two's complement carries negative numbers through the unsigned writers: -200 becomes 0xFFFFFF38,
// of which U16 keeps 0xFF38.
std::uint32_t Signed(int value)
{
    return static_cast<std::uint32_t>(value);
}

// Fixed point with 14 fraction bits: 0.5 becomes 8192. Sixteen bits hold -2 up to just under 2.
std::uint32_t F2Dot14(double value)
{
    return Signed(static_cast<int>(std::lround(value * 16384.0)));
}

} // namespace

// The first pass writes 16-byte directory records with computed offsets, the second the data; both
// must round sizes alike or the records point beside their tables. A tag has to be four characters
// long, as "CFF " is with its trailing space, since it is written as it stands.
Bytes Sfnt(std::uint32_t version, const std::vector<Table>& tables)
{
    Writer font;
    font.U32(version).U16(static_cast<std::uint32_t>(tables.size())).U16(0).U16(0).U16(0);
    // Data begins after the 12-byte header and the records: with five tables, at 12 + 16 * 5 = 92.
    std::size_t offset = 12 + 16 * tables.size();
    for (const Table& table : tables) {
        for (const char c : table.tag) {
            font.U8(static_cast<unsigned char>(c));
        }
        font.U32(0).U32(static_cast<std::uint32_t>(offset));
        font.U32(static_cast<std::uint32_t>(table.data.size()));
        // The record keeps the unpadded size while the offset advances by the padded one: 10 bytes
        // of data move it by 12.
        offset += (table.data.size() + 3) / 4 * 4;
    }
    for (const Table& table : tables) {
        font.Append(table.data);
        font.bytes.resize((font.bytes.size() + 3) / 4 * 4);
    }
    return font.bytes;
}

Bytes Cmap(const Bytes& subtable)
{
    // The subtable starts at 12, after 4 bytes of header and one 8-byte encoding record.
    return Writer{}.U16(0).U16(1).U16(3).U16(1).U32(12).Append(subtable).bytes;
}

Bytes CmapFormat0(const std::array<std::uint8_t, 256>& glyphs)
{
    Writer table;
    table.U16(0).U16(6 + 256).U16(0);
    for (const std::uint8_t glyph : glyphs) {
        table.U8(glyph);
    }
    return table.bytes;
}

Bytes CmapFormat6(int firstCode, const std::vector<std::uint16_t>& glyphs)
{
    Writer table;
    const auto count = static_cast<std::uint32_t>(glyphs.size());
    // The length is the 10-byte header plus two bytes per glyph; entry i answers for code
    // firstCode + i.
    table.U16(6).U16(10 + 2 * count).U16(0).U16(Signed(firstCode)).U16(count);
    for (const std::uint16_t glyph : glyphs) {
        table.U16(glyph);
    }
    return table.bytes;
}

// Fills the parallel arrays in separate writers, because the table stores each array whole, one
// after another, and not segment by segment.
Bytes CmapFormat4(const std::vector<Segment>& segments)
{
    std::vector<Segment> all = segments;
    // A delta of 1 takes 0xFFFF to 0x10000, which is glyph 0 in 16 bits.
    all.push_back(Segment{0xFFFF, 0xFFFF, 1, {}});
    const auto segCount = static_cast<std::uint32_t>(all.size());
    // Finds the largest power of two not above segCount, and its exponent. Five segments, the
    // closing one included, give 4 and 2; the table then holds 8, 2 and 2 * (5 - 4) = 2.
    std::uint32_t searchRange = 1;
    std::uint32_t entrySelector = 0;
    while (searchRange * 2 <= segCount) {
        searchRange *= 2;
        ++entrySelector;
    }
    Writer ends;
    Writer starts;
    Writer deltas;
    Writer rangeOffsets;
    Writer glyphIds;
    for (std::size_t i = 0; i < all.size(); ++i) {
        ends.U16(Signed(all[i].end));
        starts.U16(Signed(all[i].start));
        deltas.U16(Signed(all[i].delta));
        if (all[i].glyphs.empty()) {
            rangeOffsets.U16(0);
            continue;
        }
        // From this idRangeOffset entry to the segment's first glyph id.
        const std::size_t toEnd = 2 * (all.size() - i);
        // For entry 1 of 3 with no ids stored yet, 2 * (3 - 1) = 4 bytes skip entries 1 and 2 and
        // land on the first id.
        rangeOffsets.U16(static_cast<std::uint32_t>(toEnd + glyphIds.bytes.size()));
        for (const std::uint16_t glyph : all[i].glyphs) {
            glyphIds.U16(glyph);
        }
    }
    Writer table;
    // The fixed 16 bytes are seven 2-byte fields before the arrays and the 2-byte pad between ends
    // and starts; each segment adds four 2-byte entries.
    const std::uint32_t length =
        16 + 8 * segCount + static_cast<std::uint32_t>(glyphIds.bytes.size());
    table.U16(4).U16(length).U16(0).U16(2 * segCount).U16(2 * searchRange).U16(entrySelector);
    table.U16(2 * (segCount - searchRange)).Append(ends.bytes).U16(0).Append(starts.bytes);
    table.Append(deltas.bytes).Append(rangeOffsets.bytes).Append(glyphIds.bytes);
    return table.bytes;
}

// Both formats share one layout and differ in the reading: in 12 the glyph rises with the code
// from start, in 13 the whole group gets the same one.
Bytes CmapFormat12Or13(int format, const std::vector<Group>& groups)
{
    Writer table;
    const auto count = static_cast<std::uint32_t>(groups.size());
    table.U16(Signed(format)).U16(0).U32(16 + 12 * count).U32(0).U32(count);
    for (const Group& group : groups) {
        table.U32(group.start).U32(group.end).U32(group.glyph);
    }
    return table.bytes;
}

std::vector<Table> CommonTables(int numGlyphs, const Bytes& cmapSubtable, int locaFormat,
                                const Metrics& metrics)
{
    Writer head;
    head.U32(0x00010000).U32(0).U32(0).U32(0x5F0F3CF5).U16(0).U16(1000);
    // Pads with zeros so that locaFormat lands at byte 50 of head, where 1 announces 32-bit loca
    // offsets and 0 16-bit ones.
    head.bytes.resize(50);
    head.U16(Signed(locaFormat)).U16(0);

    Writer hhea;
    hhea.U32(0x00010000).U16(Signed(metrics.ascent)).U16(Signed(metrics.descent));
    hhea.U16(Signed(metrics.lineGap)).U16(Signed(metrics.advance));
    // Byte 34 says how many advance and bearing pairs hmtx holds; the loop below must write
    // exactly that many.
    hhea.bytes.resize(34);
    hhea.U16(Signed(numGlyphs));

    Writer hmtx;
    for (int glyph = 0; glyph < numGlyphs; ++glyph) {
        hmtx.U16(Signed(metrics.advance)).U16(0);
    }
    const Bytes maxp = Writer{}.U32(0x00005000).U16(Signed(numGlyphs)).bytes;
    return {{"cmap", Cmap(cmapSubtable)},
            {"head", head.bytes},
            {"hhea", hhea.bytes},
            {"hmtx", hmtx.bytes},
            {"maxp", maxp}};
}

Bytes SimpleGlyph(const std::vector<Contour>& contours)
{
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    // Makes the box start at the first point; otherwise a glyph spanning 100 to 300 would get a
    // box from 0. Without points the box stays all zero.
    bool first = true;
    for (const Contour& contour : contours) {
        for (const Point& p : contour) {
            minX = first ? p.x : std::min(minX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxX = first ? p.x : std::max(maxX, p.x);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
    }
    Writer glyph;
    glyph.U16(static_cast<std::uint32_t>(contours.size()));
    glyph.U16(Signed(minX)).U16(Signed(minY)).U16(Signed(maxX)).U16(Signed(maxY));
    // Starts at -1 because the format stores last point indices, not counts: contours of 4 and 3
    // points give 3 and 6.
    int last = -1;
    for (const Contour& contour : contours) {
        last += static_cast<int>(contour.size());
        glyph.U16(Signed(last));
    }
    glyph.U16(0);
    Writer xs;
    Writer ys;
    // These carry over from one contour to the next, as each point is measured from the one before
    // it.
    int x = 0;
    int y = 0;
    for (const Contour& contour : contours) {
        for (const Point& p : contour) {
            // No short-vector or repeat bits are set, so a reader expects one flag per point and a
            // 16-bit word for each delta.
            glyph.U8(p.onCurve ? 1 : 0);
            xs.U16(Signed(p.x - x));
            ys.U16(Signed(p.y - y));
            x = p.x;
            y = p.y;
        }
    }
    return glyph.Append(xs.bytes).Append(ys.bytes).bytes;
}

Bytes CompositeGlyph(const std::vector<Component>& components, const std::array<int, 4>& box)
{
    Writer glyph;
    // As a signed contour count this is -1, which marks a composite.
    glyph.U16(0xFFFF);
    for (const int edge : box) {
        glyph.U16(Signed(edge));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = components[i];
        // One offset outside a signed byte, such as dx = 200, widens both.
        const bool words = c.words || c.dx < -128 || c.dx > 127 || c.dy < -128 || c.dy > 127;
        // The 2 says that the arguments are x and y offsets, not point numbers. 0x20 below says
        // that another component follows, so the last one must leave it clear.
        std::uint32_t flags = 2;
        flags |= words ? 1u : 0u;
        flags |= i + 1 < components.size() ? 0x20u : 0u;
        flags |= c.scale == Component::Scale::Uniform    ? 0x08u
                 : c.scale == Component::Scale::XAndY    ? 0x40u
                 : c.scale == Component::Scale::TwoByTwo ? 0x80u
                                                         : 0u;
        glyph.U16(flags).U16(Signed(c.glyph));
        if (words) {
            glyph.U16(Signed(c.dx)).U16(Signed(c.dy));
        } else {
            glyph.U8(Signed(c.dx)).U8(Signed(c.dy));
        }
        switch (c.scale) {
        case Component::Scale::None:
            break;
        case Component::Scale::Uniform:
            glyph.U16(F2Dot14(c.matrix[0]));
            break;
        case Component::Scale::XAndY:
            glyph.U16(F2Dot14(c.matrix[0])).U16(F2Dot14(c.matrix[3]));
            break;
        case Component::Scale::TwoByTwo:
            for (const double value : c.matrix) {
                glyph.U16(F2Dot14(value));
            }
            break;
        }
    }
    return glyph.bytes;
}

// loca gets one entry per glyph and a closing one, so a glyph's length is the difference of two
// neighbours; empty bytes give two equal entries, meaning no outline.
Bytes TrueTypeFont(const std::vector<Bytes>& glyphs, const Bytes& cmapSubtable,
                   const Metrics& metrics, const std::vector<Table>& moreTables)
{
    Writer loca;
    Writer glyf;
    for (const Bytes& glyph : glyphs) {
        loca.U32(static_cast<std::uint32_t>(glyf.bytes.size()));
        glyf.Append(glyph);
        // Keeps each glyph at an even offset: 13 bytes are padded to 14.
        glyf.bytes.resize((glyf.bytes.size() + 1) / 2 * 2);
    }
    loca.U32(static_cast<std::uint32_t>(glyf.bytes.size()));
    std::vector<Table> tables =
        CommonTables(static_cast<int>(glyphs.size()), cmapSubtable, 1, metrics);
    tables.push_back({"loca", loca.bytes});
    tables.push_back({"glyf", glyf.bytes});
    tables.insert(tables.end(), moreTables.begin(), moreTables.end());
    return Sfnt(0x00010000, tables);
}

// Picks the encoding by range: 100 is the byte 239, 300 is 247, 192 and -300 is 251, 192. Values
// beyond 1131 either way take 28 and two bytes, so they must fit a signed 16-bit number.
Charstring& Charstring::N(int value)
{
    Writer w;
    if (value >= -107 && value <= 107) {
        w.U8(Signed(value + 139));
    } else if (value >= 108 && value <= 1131) {
        w.U8(Signed((value - 108) / 256 + 247)).U8(Signed((value - 108) % 256));
    } else if (value >= -1131 && value <= -108) {
        w.U8(Signed((-value - 108) / 256 + 251)).U8(Signed((-value - 108) % 256));
    } else {
        w.U8(28).U16(Signed(value));
    }
    return Raw(w.bytes);
}

Charstring& Charstring::Fixed(double value)
{
    // Rounds to the nearest 1/65536: 1.5 is written as 0x00018000.
    return Raw(Writer{}.U8(255).U32(Signed(static_cast<int>(std::lround(value * 65536.0)))).bytes);
}

Charstring& Charstring::Op(int op)
{
    return Raw({static_cast<unsigned char>(op)});
}

Charstring& Charstring::Raw(const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

Bytes CffIndex(const std::vector<Bytes>& items)
{
    Writer index;
    index.U16(static_cast<std::uint32_t>(items.size()));
    // An empty index is its zero count alone, without offset size or offsets.
    if (items.empty()) {
        return index.bytes;
    }
    // Ends as the last and largest offset, which decides offSize. CFF offsets count from the byte
    // before the data, hence the 1: items of 3 and 5 bytes get offsets 1, 4 and 9.
    std::size_t total = 1;
    for (const Bytes& item : items) {
        total += item.size();
    }
    const int offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
    index.U8(Signed(offSize));
    std::size_t offset = 1;
    const auto writeOffset = [&index, offSize](std::size_t value) {
        for (int byte = offSize - 1; byte >= 0; --byte) {
            index.U8(static_cast<std::uint32_t>(value >> (8 * byte)));
        }
    };
    writeOffset(offset);
    for (const Bytes& item : items) {
        offset += item.size();
        writeOffset(offset);
    }
    for (const Bytes& item : items) {
        index.Append(item);
    }
    return index.bytes;
}

namespace {

// DICT integers always take five bytes, so a DICT's size does not depend on the offsets in it.
Writer& DictInt(Writer& dict, std::size_t value)
{
    return dict.U8(29).U32(static_cast<std::uint32_t>(value));
}

// A Private DICT that holds only the offset of its local subroutines, which follow it.
constexpr std::size_t kPrivateDictSize = 6;
// The offset counts from the start of this DICT, so its own size, five bytes of integer and one of
// operator, points right behind it.
Bytes PrivateDict(const std::vector<Bytes>& subrs)
{
    Writer dict;
    DictInt(dict, subrs.empty() ? 0 : kPrivateDictSize).U8(19);
    return dict.bytes;
}

} // namespace

// Offsets are summed from the sizes of finished parts, so the appends at the end must follow the
// order in which those sums were made.
Bytes Cff(const CffParts& parts)
{
    const bool cid = !parts.fontDicts.empty();
    const Bytes header{1, 0, 4, 4};
    const Bytes names = CffIndex({{'T', 'e', 's', 't'}});
    // CFF predefines strings 0 to 390, so these two become 391 and 392, the numbers topDict uses.
    const Bytes strings = CffIndex({{'A', 'd', 'o', 'b', 'e'}, {'I', 'd', 'e', 'n', 't'}});
    const Bytes globalSubrs = CffIndex(parts.globalSubrs);
    const Bytes charstrings = CffIndex(parts.charstrings);
    const Bytes privateDict = PrivateDict(parts.localSubrs);
    const Bytes localSubrs = parts.localSubrs.empty() ? Bytes{} : CffIndex(parts.localSubrs);

    // Offsets of the parts after the Top DICT, whose size they do not change.
    const auto topDict = [&](std::size_t charstringsAt, std::size_t privateAt,
                             std::size_t fdArrayAt, std::size_t fdSelectAt) {
        Writer dict;
        if (cid) {
            // Registry, ordering and supplement 0; this operator must come first in a CID-keyed
            // Top DICT.
            DictInt(DictInt(DictInt(dict, 391), 392), 0).U8(12).U8(30);
        }
        DictInt(dict, charstringsAt).U8(17);
        DictInt(DictInt(dict, privateDict.size()), privateAt).U8(18);
        if (cid) {
            DictInt(dict, fdArrayAt).U8(12).U8(36);
            DictInt(dict, fdSelectAt).U8(12).U8(37);
        }
        return dict.bytes;
    };
    // A trial Top DICT with zero offsets is built for its size alone, which breaks the circle of a
    // DICT holding offsets that depend on its own length.
    const std::size_t charstringsAt = header.size() + names.size() +
                                      CffIndex({topDict(0, 0, 0, 0)}).size() + strings.size() +
                                      globalSubrs.size();
    const std::size_t privateAt = charstringsAt + charstrings.size();
    const std::size_t fdArrayAt = privateAt + privateDict.size() + localSubrs.size();

    // Each font DICT points at its Private DICT, which its local subroutines follow.
    std::vector<Bytes> fdPrivates;
    for (const std::vector<Bytes>& subrs : parts.fontDicts) {
        // Two entries per font DICT: its Private DICT at 2 * fd and its subroutine index, possibly
        // empty, at 2 * fd + 1.
        fdPrivates.push_back(PrivateDict(subrs));
        fdPrivates.push_back(subrs.empty() ? Bytes{} : CffIndex(subrs));
    }
    std::vector<Bytes> fontDicts(parts.fontDicts.size());
    // Runs twice, first with 0 to learn the size, then with the real start. Each DICT takes 5 + 5
    // + 1 = 11 bytes, so both runs give the same size.
    const auto fontDictIndex = [&](std::size_t firstPrivateAt) {
        std::size_t at = firstPrivateAt;
        for (std::size_t fd = 0; fd < fontDicts.size(); ++fd) {
            Writer dict;
            DictInt(DictInt(dict, kPrivateDictSize), at).U8(18);
            fontDicts[fd] = dict.bytes;
            at += fdPrivates[2 * fd].size() + fdPrivates[2 * fd + 1].size();
        }
        return CffIndex(fontDicts);
    };
    const std::size_t firstFdPrivateAt = fdArrayAt + fontDictIndex(0).size();
    // Without fontDicts this value and fdArrayAt go unused, as topDict leaves them out.
    std::size_t fdSelectAt = firstFdPrivateAt;
    for (const Bytes& part : fdPrivates) {
        fdSelectAt += part.size();
    }

    Writer cff;
    cff.Append(header).Append(names);
    cff.Append(CffIndex({topDict(charstringsAt, privateAt, fdArrayAt, fdSelectAt)}));
    cff.Append(strings).Append(globalSubrs).Append(charstrings).Append(privateDict);
    cff.Append(localSubrs);
    if (cid) {
        cff.Append(fontDictIndex(firstFdPrivateAt));
        for (const Bytes& part : fdPrivates) {
            cff.Append(part);
        }
        cff.Append(parts.fdSelect);
    }
    return cff.bytes;
}

Bytes FdSelectFormat0(const std::vector<std::uint8_t>& fds)
{
    Writer select;
    select.U8(0);
    for (const std::uint8_t fd : fds) {
        select.U8(fd);
    }
    return select.bytes;
}

Bytes FdSelectFormat3(const std::vector<FdRange>& ranges, int sentinel)
{
    Writer select;
    select.U8(3).U16(static_cast<std::uint32_t>(ranges.size()));
    for (const FdRange& range : ranges) {
        select.U16(Signed(range.first)).U8(Signed(range.fd));
    }
    // A range ends where the next one begins, so the last needs this closing value, normally the
    // glyph count.
    select.U16(Signed(sentinel));
    return select.bytes;
}

Bytes CffFont(const CffParts& parts, const Bytes& cmapSubtable, const Metrics& metrics)
{
    // The font has no loca table, so the format 0 passed here describes nothing.
    std::vector<Table> tables =
        CommonTables(static_cast<int>(parts.charstrings.size()), cmapSubtable, 0, metrics);
    tables.push_back({"CFF ", Cff(parts)});
    return Sfnt(0x4F54544F, tables);
}

// at() throws std::out_of_range past the end, so a wrong offset ends in an exception and not in a
// stray read.
std::uint32_t Get16(const Bytes& font, std::size_t at)
{
    return std::uint32_t{font.at(at)} << 8 | font.at(at + 1);
}

std::uint32_t Get32(const Bytes& font, std::size_t at)
{
    return Get16(font, at) << 16 | Get16(font, at + 2);
}

void Put16(Bytes& font, std::size_t at, std::uint32_t value)
{
    font.at(at) = static_cast<unsigned char>(value >> 8);
    font.at(at + 1) = static_cast<unsigned char>(value);
}

void Put32(Bytes& font, std::size_t at, std::uint32_t value)
{
    Put16(font, at, value >> 16);
    Put16(font, at + 2, value & 0xFFFF);
}

// The 16-bit value at byte 4 is the table count. A missing tag fails the test but still returns 0,
// so numbers derived from it mean nothing.
std::size_t TableRecordAt(const Bytes& font, const std::string& tag)
{
    for (std::size_t i = 0; i < Get16(font, 4); ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<std::ptrdiff_t>(record),
                        font.begin() + static_cast<std::ptrdiff_t>(record + 4)) == tag) {
            return record;
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

std::size_t TableOffset(const Bytes& font, const std::string& tag)
{
    return Get32(font, TableRecordAt(font, tag) + 8);
}

std::size_t TableLength(const Bytes& font, const std::string& tag)
{
    return Get32(font, TableRecordAt(font, tag) + 12);
}

StbGlyph DrawWithStb(const Bytes& font, int codePoint)
{
    StbGlyph drawn;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, font.data(), 0) == 0) {
        ADD_FAILURE() << "stbtt_InitFont refuses the font";
        return drawn;
    }
    drawn.glyph = stbtt_FindGlyphIndex(&info, codePoint);
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, drawn.glyph, &vertices);
    // stb_truetype allocates the outline, so it is copied before stbtt_FreeShape releases it.
    drawn.vertices.assign(vertices, vertices + count);
    stbtt_FreeShape(&info, vertices);

    // Ascent minus descent maps to 32 pixels: the default 800 + 200 units give a scale of 0.032.
    const float scale = stbtt_ScaleForPixelHeight(&info, 32);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codePoint, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A glyph without an outline, such as a space, has an empty box and keeps inkedPixels at 0.
    if (width <= 0 || height <= 0) {
        return drawn;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height));
    stbtt_MakeCodepointBitmap(&info, pixels.data(), width, height, width, scale, scale, codePoint);
    for (const unsigned char pixel : pixels) {
        // Partly covered edge pixels count as inked too.
        drawn.inkedPixels += pixel != 0 ? 1 : 0;
    }
    return drawn;
}

} // namespace font_builder
