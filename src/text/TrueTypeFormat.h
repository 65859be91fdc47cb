// The numbers of the TrueType/OpenType file format that the engine's own readers use: the
// offset table, the fields of head, hhea and maxp, the glyf table's header and flag bits, and
// the F2Dot14 fixed-point type of composite transforms. Named once here so that the outline
// reader and the validator read the same fields by the same names.
#pragma once

#include <cstdint>

namespace pinewhistle::truetype {

// The offset table at the start of the file, and its table records.
constexpr std::uint32_t kVersionTrueType = 0x00010000;
constexpr int kOffsetTableNumTables = 4;
constexpr int kOffsetTableSize = 12;
constexpr int kTableRecordSize = 16;
constexpr int kTableRecordOffset = 8;
constexpr int kTableRecordLength = 12;

// head: indexToLocFormat, and the length of the table up to the end of the fields read.
constexpr int kHeadIndexToLocFormat = 50;
constexpr int kHeadSize = 54;
// indexToLocFormat's two values: loca entries of 16 bits (halved offsets) or of 32 bits.
constexpr int kLocaShort = 0;
constexpr int kLocaLong = 1;

// hhea's vertical metrics and the number of long entries in hmtx.
constexpr int kHheaAscender = 4;
constexpr int kHheaDescender = 6;
constexpr int kHheaLineGap = 8;
constexpr int kHheaNumberOfHMetrics = 34;
// hmtx: a long entry is an advance and a left side bearing, 16 bits each.
constexpr int kLongHorMetricSize = 4;

// maxp: numGlyphs.
constexpr int kMaxpNumGlyphs = 4;

// A glyph's header: its contour count (negative for a composite), then its box; a simple
// glyph's contour end points follow it.
constexpr int kGlyphNumberOfContours = 0;
constexpr int kGlyphXMin = 2;
constexpr int kGlyphYMax = 8;
constexpr int kGlyphHeaderSize = 10;

// A simple glyph's point flags.
constexpr std::uint8_t kOnCurvePoint = 0x01;
constexpr std::uint8_t kXShortVector = 0x02;
constexpr std::uint8_t kYShortVector = 0x04;
constexpr std::uint8_t kRepeatFlag = 0x08;
constexpr std::uint8_t kXIsSameOrPositiveShortVector = 0x10;
constexpr std::uint8_t kYIsSameOrPositiveShortVector = 0x20;

// A composite glyph's component flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreXyValues = 0x0002;
constexpr std::uint16_t kWeHaveAScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kWeHaveAnXAndYScale = 0x0040;
constexpr std::uint16_t kWeHaveATwoByTwo = 0x0080;

// An F2Dot14 number is a signed 16-bit value in units of 1/16384, converted as stb_truetype
// converts it: to float, then divided in single precision.
constexpr float kF2Dot14One = 16384.0f;

constexpr float F2Dot14(std::int16_t value)
{
    return static_cast<float>(value) / kF2Dot14One;
}

} // namespace pinewhistle::truetype
