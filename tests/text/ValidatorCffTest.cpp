// The validator over CFF fonts built here: every Type 2 operator family stb_truetype runs
// (moves, lines, curves, the four flex operators, stems with hintmask and cntrmask, local and
// global subroutines, endchar), and CID-keyed fonts whose FDSelect (formats 0 and 3) picks a
// font DICT with its own Private DICT and local subroutines. Sound charstrings are accepted and
// drawn; charstrings stb_truetype gives up on are accepted and drawn empty; charstrings that
// would overflow a coordinate, read past the table or run too long are refused.
#include "text/FontValidator.h"

#include "FontBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace font_builder;
using pinewhistle::FontValidator;

// Type 2 operators by name.
enum Op : int {
    kHstem = 1,
    kVstem = 3,
    kVmoveto = 4,
    kRlineto = 5,
    kHlineto = 6,
    kVlineto = 7,
    kRrcurveto = 8,
    kCallsubr = 10,
    kReturn = 11,
    kEscape = 12,
    kEndchar = 14,
    kHstemhm = 18,
    kHintmask = 19,
    kCntrmask = 20,
    kRmoveto = 21,
    kHmoveto = 22,
    kVstemhm = 23,
    kRcurveline = 24,
    kRlinecurve = 25,
    kVvcurveto = 26,
    kHhcurveto = 27,
    kCallgsubr = 29,
    kVhcurveto = 30,
    kHvcurveto = 31,
};
constexpr int kHflex = 0x22;
constexpr int kFlex = 0x23;
constexpr int kHflex1 = 0x24;
constexpr int kFlex1 = 0x25;

// The operand that calls subroutine 0 of an INDEX of fewer than 1240 (bias 107).
constexpr int kFirstSubr = -107;

Charstring Cs()
{
    return Charstring{};
}

Charstring Args(Charstring c, std::initializer_list<int> values)
{
    for (const int value : values) {
        c.N(value);
    }
    return c;
}

Charstring Draw(std::initializer_list<int> values, int op)
{
    Charstring c = Args(Cs(), {100, 100}).Op(kRmoveto);
    return Args(c, values).Op(op);
}
Charstring DrawEscaped(std::initializer_list<int> values, int op)
{
    Charstring c = Args(Cs(), {100, 100}).Op(kRmoveto);
    return Args(c, values).Op(kEscape).Raw({static_cast<unsigned char>(op)});
}
Bytes End(Charstring c)
{
    return c.Op(kEndchar).bytes;
}

// Glyph 0 is empty; 'A' draws glyph 1.
Bytes FontDrawing(const Bytes& charstring, CffParts parts = {})
{
    parts.charstrings.insert(parts.charstrings.begin(), {End(Cs()), charstring});
    return CffFont(parts, CmapFormat6('A', {1}));
}

struct Case {
    std::string what;
    Bytes charstring;
    // Outline points stb_truetype builds for it, or 0 where it gives up on the glyph.
    std::size_t vertices = 0;
};

void ExpectAcceptedAndDrawn(const std::vector<Case>& cases, const CffParts& parts = {})
{
    for (const Case& sound : cases) {
        SCOPED_TRACE(sound.what);
        const Bytes font = FontDrawing(sound.charstring, parts);
        EXPECT_TRUE(FontValidator::IsSafe(font));
        const StbGlyph drawn = DrawWithStb(font, 'A');
        EXPECT_EQ(drawn.vertices.size(), sound.vertices);
        // Drawn through stbtt_MakeCodepointBitmap too; an outline stb_truetype gave up on inks
        // nothing.
        if (sound.vertices == 0) {
            EXPECT_EQ(drawn.inkedPixels, 0);
        }
    }
}

// Where a byte sequence first occurs in a font.
std::size_t Find(const Bytes& font, const Bytes& sequence)
{
    const auto at = std::search(font.begin(), font.end(), sequence.begin(), sequence.end());
    EXPECT_NE(at, font.end());
    return static_cast<std::size_t>(at - font.begin());
}

Bytes Repeated(const Bytes& piece, int times, Bytes tail)
{
    Bytes all;
    for (int i = 0; i < times; ++i) {
        all.insert(all.end(), piece.begin(), piece.end());
    }
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

} // namespace

TEST(ValidatorCff, AcceptsEachOperatorFamilyAndStbDrawsIt)
{
    // A move, the operator's segments, and the closing line endchar adds.
    const std::vector<Case> cases{
        {"rlineto", End(Draw({200, 0, 0, 200}, kRlineto)), 4},
        {"hlineto", End(Draw({200, 200, -200}, kHlineto)), 5},
        {"vlineto", End(Draw({200, 200, -200, -100}, kVlineto)), 6},
        {"vmoveto and hmoveto",
         End(Args(Args(Cs(), {50}).Op(kVmoveto).N(50).Op(kHmoveto), {200, 0, 0, 200}).Op(kRlineto)),
         5},
        {"rrcurveto",
         End(Draw({0, 100, 100, 100, 100, 0, 0, -100, -100, -100, -100, 0}, kRrcurveto)), 3},
        {"rcurveline", End(Draw({0, 100, 100, 100, 100, 0, 0, -200}, kRcurveline)), 4},
        {"rlinecurve", End(Draw({200, 0, 0, 100, 0, 100, -100, 0}, kRlinecurve)), 4},
        {"vvcurveto, odd", End(Draw({50, 100, 100, 100, 100}, kVvcurveto)), 3},
        {"hhcurveto, even", End(Draw({100, 100, 100, 100, 100, 100, -100, 100}, kHhcurveto)), 4},
        {"hhcurveto, odd", End(Draw({50, 100, 100, 100, 100}, kHhcurveto)), 3},
        {"vhcurveto, four", End(Draw({100, 100, 100, 100}, kVhcurveto)), 3},
        {"vhcurveto, five", End(Draw({100, 100, 100, 100, 30}, kVhcurveto)), 3},
        {"hvcurveto, eight", End(Draw({100, 100, 100, 100, 100, 100, -100, -100}, kHvcurveto)), 4},
        {"hvcurveto, nine", End(Draw({100, 100, 100, 100, 100, 100, -100, -100, 20}, kHvcurveto)),
         4},
        {"flex", End(DrawEscaped({50, 20, 50, 20, 50, 0, 50, -20, 50, -20, 50, 0, 50}, kFlex)), 4},
        {"hflex", End(DrawEscaped({50, 50, 40, 50, 50, 50, 50}, kHflex)), 4},
        {"hflex1", End(DrawEscaped({50, 20, 50, 20, 50, 50, 50, -20, 50}, kHflex1)), 4},
        {"flex1, wider than tall",
         End(DrawEscaped({50, 20, 50, 20, 50, 0, 50, -20, 50, -10, 50}, kFlex1)), 4},
        {"flex1, taller than wide",
         End(DrawEscaped({20, 50, 20, 50, 0, 50, -20, 50, -10, 50, 50}, kFlex1)), 4},
        {"a fixed-point operand",
         End(Cs().Fixed(100.5).N(100).Op(kRmoveto).Fixed(-0.25).N(200).Op(kRlineto).N(200).Op(
             kHlineto)),
         4},
        {"three-byte operands",
         End(Args(Cs(), {-2000, 2000}).Op(kRmoveto).N(1500).Op(kHlineto).N(-1500).Op(kVlineto)), 4},
    };
    ExpectAcceptedAndDrawn(cases);
}

TEST(ValidatorCff, AcceptsStemsAndMasksAndSkipsTheMaskBytes)
{
    // A mask byte of 0x15 (rmoveto) that stb_truetype must skip, not run, before a corner.
    const Bytes mask{0x15};
    const Bytes corner =
        Args(Cs(), {100, 100}).Op(kRmoveto).N(200).Op(kHlineto).N(200).Op(kVlineto).bytes;
    const std::vector<Case> cases{
        {"hstem, vstem, hintmask",
         End(Args(Args(Cs(), {10, 20, 50, 20}).Op(kHstem), {10, 20})
                 .Op(kVstem)
                 .Op(kHintmask)
                 .Raw(mask)
                 .Raw(corner)),
         4},
        // Nine stems in all: two mask bytes.
        {"hstemhm, then hintmask with implicit vstems",
         End(Args(Args(Cs(), {10, 20}).Op(kHstemhm),
                  {10, 20, 40, 20, 70, 20, 100, 20, 130, 20, 160, 20, 190, 20, 220, 20})
                 .Op(kHintmask)
                 .Raw({0xFF, 0x15})
                 .Raw(corner)),
         4},
        {"vstemhm, cntrmask, and hintmask after the first move",
         End(Args(Cs(), {10, 20})
                 .Op(kVstemhm)
                 .Op(kCntrmask)
                 .Raw(mask)
                 .N(100)
                 .N(100)
                 .Op(kRmoveto)
                 .Op(kHintmask)
                 .Raw(mask)
                 .N(200)
                 .Op(kHlineto)
                 .N(200)
                 .Op(kVlineto)),
         4},
    };
    ExpectAcceptedAndDrawn(cases);
}

TEST(ValidatorCff, AcceptsLocalAndGlobalSubroutinesAndStbDrawsThroughThem)
{
    CffParts parts;
    // Local 0 draws two lines and returns; local 1 calls global 0, which draws two others.
    parts.localSubrs = {Cs().N(200).N(200).Op(kHlineto).Op(kReturn).bytes,
                        Cs().N(kFirstSubr).Op(kCallgsubr).Op(kReturn).bytes};
    parts.globalSubrs = {Cs().N(200).N(200).Op(kVlineto).Op(kReturn).bytes};
    // A subroutine may end the glyph itself.
    parts.globalSubrs.push_back(Cs().N(-200).Op(kHlineto).Op(kEndchar).bytes);
    const Charstring move = Args(Cs(), {100, 100}).Op(kRmoveto);
    const std::vector<Case> cases{
        {"callsubr", End(Charstring(move).N(kFirstSubr).Op(kCallsubr)), 4},
        {"callsubr then callgsubr from it", End(Charstring(move).N(kFirstSubr + 1).Op(kCallsubr)),
         4},
        {"callgsubr", End(Charstring(move).N(kFirstSubr).Op(kCallgsubr)), 4},
        {"endchar inside a subroutine",
         Charstring(move).N(kFirstSubr).Op(kCallsubr).N(kFirstSubr + 1).Op(kCallgsubr).bytes, 5},
    };
    ExpectAcceptedAndDrawn(cases, parts);
}

TEST(ValidatorCff, AcceptsCidKeyedFontsAndStbUsesEachGlyphsFontDict)
{
    // FD 0's local subroutine 0 draws two lines, FD 1's three, FD 2 has none: the outline of
    // glyph 1 shows which font DICT stb_truetype took its subroutines from.
    const std::vector<std::vector<Bytes>> fontDicts{
        {Cs().N(200).N(200).Op(kHlineto).Op(kReturn).bytes},
        {Cs().N(200).N(200).N(-200).Op(kHlineto).Op(kReturn).bytes},
        {},
    };
    const Bytes glyph = End(Args(Cs(), {100, 100}).Op(kRmoveto).N(kFirstSubr).Op(kCallsubr));
    struct Select {
        std::string what;
        Bytes fdSelect;
        std::size_t vertices;
    };
    const std::vector<Select> cases{
        {"FDSelect format 0, glyph 1 under FD 1", FdSelectFormat0({0, 1}), 5},
        {"FDSelect format 0, glyph 1 under FD 0", FdSelectFormat0({1, 0}), 4},
        {"FDSelect format 0, glyph 1 under FD 2, which has no local subroutines",
         FdSelectFormat0({1, 2}), 0},
        {"FDSelect format 3, glyph 1 under FD 1", FdSelectFormat3({{0, 0}, {1, 1}}, 2), 5},
        {"FDSelect format 3, one range under FD 0", FdSelectFormat3({{0, 0}}, 2), 4},
    };
    for (const Select& select : cases) {
        SCOPED_TRACE(select.what);
        CffParts parts;
        parts.fontDicts = fontDicts;
        parts.fdSelect = select.fdSelect;
        const Bytes font = FontDrawing(glyph, parts);
        EXPECT_TRUE(FontValidator::IsSafe(font));
        const StbGlyph drawn = DrawWithStb(font, 'A');
        EXPECT_EQ(drawn.vertices.size(), select.vertices);
        EXPECT_EQ(drawn.inkedPixels > 0, select.vertices > 0);
    }
}

TEST(ValidatorCff, AcceptsCharstringsStbGivesUpOnAndStbDrawsThemEmpty)
{
    CffParts parts;
    // Local subroutine 0 calls itself without end; 1 is a bare return.
    parts.localSubrs = {Cs().N(kFirstSubr).Op(kCallsubr).bytes, Cs().Op(kReturn).bytes};
    const Bytes tooMany = Repeated(Cs().N(1).bytes, 49, End(Cs()));
    const std::vector<Case> cases{
        {"rmoveto with one operand", End(Cs().N(1).Op(kRmoveto))},
        {"vmoveto with none", End(Cs().Op(kVmoveto))},
        {"hmoveto with none", End(Cs().Op(kHmoveto))},
        {"rlineto with one operand", End(Draw({1}, kRlineto))},
        {"hlineto with none", End(Draw({}, kHlineto))},
        {"vlineto with none", End(Draw({}, kVlineto))},
        {"rrcurveto with five", End(Draw({1, 2, 3, 4, 5}, kRrcurveto))},
        {"rcurveline with seven", End(Draw({1, 2, 3, 4, 5, 6, 7}, kRcurveline))},
        {"rlinecurve with seven", End(Draw({1, 2, 3, 4, 5, 6, 7}, kRlinecurve))},
        {"vvcurveto with three", End(Draw({1, 2, 3}, kVvcurveto))},
        {"hvcurveto with three", End(Draw({1, 2, 3}, kHvcurveto))},
        {"hflex with six", End(DrawEscaped({1, 2, 3, 4, 5, 6}, kHflex))},
        {"flex with twelve", End(DrawEscaped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kFlex))},
        {"hflex1 with eight", End(DrawEscaped({1, 2, 3, 4, 5, 6, 7, 8}, kHflex1))},
        {"flex1 with ten", End(DrawEscaped({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kFlex1))},
        {"an escape stb_truetype does not know", End(DrawEscaped({1, 2}, 0x00))},
        {"a reserved operator", End(Draw({1, 2}, 9))},
        {"49 operands", tooMany},
        {"callsubr with an empty stack", End(Cs().Op(kCallsubr))},
        {"callsubr past the subroutines", End(Cs().N(kFirstSubr + 2).Op(kCallsubr))},
        {"callgsubr without global subroutines", End(Cs().N(kFirstSubr).Op(kCallgsubr))},
        {"subroutines nested deeper than 10", End(Cs().N(kFirstSubr).Op(kCallsubr))},
        {"return outside a subroutine", End(Draw({200}, kHlineto).Op(kReturn))},
        {"no endchar", Draw({200, 200}, kRlineto).bytes},
        // stb_truetype reads 0 past a charstring's end, and then finds no endchar.
        {"an operand cut off at the charstring's end", Cs().N(100).Raw({28, 1}).bytes},
    };
    ExpectAcceptedAndDrawn(cases, parts);
}

TEST(ValidatorCff, RefusesCharstringsPastTheLimitsOrTheTable)
{
    static_assert(FontValidator::kMaxGlyphVertices == 16384 &&
                  FontValidator::kMaxCharstringOperations == 65536);
    // 24 short lines there and back; with the move, 683 of them and one of 15 lines make 16384
    // vertices, and endchar's closing line one more.
    Charstring zigzag;
    for (int i = 0; i < 24; ++i) {
        zigzag.N(i % 2 == 0 ? 1 : -1).N(1);
    }
    zigzag.Op(kRlineto);
    Charstring fifteen;
    for (int i = 0; i < 15; ++i) {
        fifteen.N(1).N(i % 2 == 0 ? 1 : -1);
    }
    fifteen.Op(kRlineto);
    const Bytes moved = Args(Cs(), {0, 0}).Op(kRmoveto).bytes;
    Bytes vertices16385 = moved;
    const Bytes body = Repeated(zigzag.bytes, 682, fifteen.bytes);
    vertices16385.insert(vertices16385.end(), body.begin(), body.end());
    vertices16385.push_back(kEndchar);
    Bytes manyVertices = moved;
    const Bytes more = Repeated(zigzag.bytes, 700, End(Cs()));
    manyVertices.insert(manyVertices.end(), more.begin(), more.end());

    const std::vector<Case> cases{
        {"a move past the limit", End(Args(Cs(), {4001, 0}).Op(kRmoveto))},
        {"a line that ends past the limit", End(Draw({2000, 0, 2000, 0}, kRlineto))},
        {"a curve control point past the limit", End(Draw({0, 4000, 0, 0, 0, -4000}, kRrcurveto))},
        {"a flex past the limit",
         End(DrawEscaped({1000, 0, 1000, 0, 1000, 0, 1000, 0, 1000, 0, 1000, 0, 50}, kFlex))},
        {"a fixed-point operand past the limit", End(Cs().Fixed(4000.5).N(0).Op(kRmoveto))},
        {"a mask whose bytes run past the charstring",
         Cs().N(1).N(2).Op(kHstem).Op(kHintmask).bytes},

        {"a glyph of 16385 vertices", vertices16385},
        {"a glyph of more than 16384 vertices that goes on", manyVertices},
        {"65537 operations", Repeated(Cs().Op(kHstem).bytes, 65537, End(Cs()))},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        EXPECT_FALSE(FontValidator::IsSafe(FontDrawing(damaged.charstring)));
    }
}

TEST(ValidatorCff, RefusesCidKeyedFontsWhoseFdSelectOrFontDictsAreDamaged)
{
    const std::vector<std::vector<Bytes>> fontDicts{
        {Cs().N(200).Op(kHlineto).Op(kReturn).bytes},
        {Cs().N(200).Op(kVlineto).Op(kReturn).bytes},
    };
    const Bytes glyph = End(Args(Cs(), {100, 100}).Op(kRmoveto).N(kFirstSubr).Op(kCallsubr));
    struct Damaged {
        std::string what;
        Bytes fdSelect;
        std::vector<std::vector<Bytes>> fontDicts;
    };
    const std::vector<Damaged> cases{
        {"FDSelect format 0 shorter than the glyphs", FdSelectFormat0({0}), fontDicts},
        {"FDSelect format 0 naming a missing font DICT", FdSelectFormat0({0, 2}), fontDicts},
        {"FDSelect format 3 that leaves the glyph out", FdSelectFormat3({{0, 0}}, 1), fontDicts},
        {"FDSelect format 3 naming a missing font DICT", FdSelectFormat3({{0, 0}, {1, 7}}, 2),
         fontDicts},
        {"FDSelect format 3 cut inside its ranges", {3, 0, 2, 0, 0, 0}, fontDicts},
        {"an FDSelect format stb_truetype does not read", {1, 0, 0}, fontDicts},

    };
    for (const Damaged& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        CffParts parts;
        parts.fontDicts = damaged.fontDicts;
        parts.fdSelect = damaged.fdSelect;
        EXPECT_FALSE(FontValidator::IsSafe(FontDrawing(glyph, parts)));
    }
}

TEST(ValidatorCff, OffsetsPastTheIntRangeOrAMissingFdSelectAreGivenUpOnOrRefused)
{
    const Bytes glyph = End(Args(Cs(), {100, 100}).Op(kRmoveto).N(kFirstSubr).Op(kCallsubr));
    CffParts plain;
    plain.localSubrs = {Cs().N(200).N(200).Op(kHlineto).Op(kReturn).bytes};
    CffParts cid;
    cid.fontDicts = {plain.localSubrs};
    cid.fdSelect = FdSelectFormat0({0, 0});

    // The Private DICT's offset, after its size (6) in the Top DICT.
    Bytes farPrivate = FontDrawing(glyph, plain);
    const std::size_t privateOffset = Find(farPrivate, {29, 0, 0, 0, 6, 29}) + 6;
    farPrivate.at(privateOffset) = 0x80;
    // Past the int range stb_truetype's buffer range refuses: no local subroutines, so the glyph
    // is given up on, and drawn empty.
    EXPECT_TRUE(FontValidator::IsSafe(farPrivate));
    EXPECT_TRUE(DrawWithStb(farPrivate, 'A').vertices.empty());

    // FDSelect's operator turned into one stb_truetype does not look for.
    Bytes noFdSelect = FontDrawing(glyph, cid);
    noFdSelect.at(Find(noFdSelect, {12, 37}) + 1) = 38;
    EXPECT_FALSE(FontValidator::IsSafe(noFdSelect));

    // A Name INDEX whose data would end 2 GiB on: stb_truetype's cursor would overflow int.
    Bytes farName = FontDrawing(glyph, plain);
    const std::size_t names = TableOffset(farName, "CFF ") + 4;
    const Bytes index{0, 1, 4, 0, 0, 0, 1, 0x80, 0, 0, 0};
    std::copy(index.begin(), index.end(), farName.begin() + static_cast<std::ptrdiff_t>(names));
    EXPECT_FALSE(FontValidator::IsSafe(farName));
}
