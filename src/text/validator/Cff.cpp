// CFF tables: retraces stb_truetype 1.26's stbtt__buf helpers, its CFF INDEX and DICT readers,
// stbtt__get_subrs, the CFF part of stbtt_InitFont, stbtt__get_subr and
// stbtt__cid_get_glyph_subrs (FDSelect formats 0 and 3).
#include "text/validator/Cff.h"

#include "text/validator/Limits.h"

#include <array>
#include <climits>

namespace pinewhistle::validator {

namespace {

// A value that stb_truetype passes to an int parameter, wrapped as the conversion wraps it.
int AsInt(std::uint32_t value)
{
    return static_cast<int>(value);
}

} // namespace

// Returns 0 so that a caller can return the call itself as its value. The flag stays set while
// reading goes on: the loops below test it to stop, and Init reports it at its end.
int CffFont::Fail()
{
    failed = true;
    return 0;
}

std::uint8_t CffFont::Byte(const CffBuf& b)
{
    // Buffer offsets count from the start of the CFF table, so they are checked against the
    // table's size, and table.begin is added only for the read itself.
    const std::uint64_t at = b.offset + static_cast<std::uint64_t>(b.cursor);
    if (at >= table.size) {
        Fail();
        return 0;
    }
    return (*table.bytes)[static_cast<std::size_t>(table.begin + at)];
}

std::uint8_t CffFont::Get8(CffBuf& b)
{
    // Reading at the end of a buffer gives 0 and is no failure, so a loop over a buffer has to
    // test the cursor itself.
    if (b.cursor >= b.size) {
        return 0;
    }
    const std::uint8_t value = Byte(b);
    ++b.cursor;
    return value;
}

std::uint8_t CffFont::Peek8(const CffBuf& b)
{
    return b.cursor >= b.size ? 0 : Byte(b);
}

// stb_truetype asserts on a seek outside the buffer (and clamps it without assertions).
void CffFont::Seek(CffBuf& b, std::int64_t to)
{
    if (to > b.size || to < 0) {
        Fail();
        b.cursor = b.size;
        return;
    }
    b.cursor = static_cast<int>(to);
}

// The step may be negative; the sum is made in 64 bits, and Seek rejects a target before the
// buffer's start.
void CffFont::Skip(CffBuf& b, int by)
{
    const std::int64_t to = std::int64_t{b.cursor} + by;
    if (to > INT32_MAX) {
        Fail();
        return;
    }
    Seek(b, to);
}

// Big-endian: the bytes 01 02 read with n = 2 give 258. Bytes past the buffer's end count as 0.
std::uint32_t CffFont::Get(CffBuf& b, int n)
{
    if (n < 1 || n > 4) {
        Fail();
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        value = value << 8 | Get8(b);
    }
    return value;
}

// A range that does not fit gives an empty buffer without setting the failure flag; callers then
// read it as having no content.
CffBuf CffFont::Range(const CffBuf& b, std::int64_t o, std::int64_t s)
{
    if (o < 0 || s < 0 || o > b.size || s > b.size - o) {
        return CffBuf{};
    }
    return CffBuf{b.offset + static_cast<std::uint64_t>(o), static_cast<int>(s), 0};
}

// Returns the whole INDEX, its header included, and leaves b's cursor just behind it, which is how
// Init steps from one INDEX to the next. An INDEX of count 0 is its two count bytes alone.
CffBuf CffFont::GetIndex(CffBuf& b)
{
    const int start = b.cursor;
    const int count = static_cast<int>(Get(b, 2));
    if (count != 0) {
        const int offSize = Get8(b);
        if (offSize < 1 || offSize > 4) {
            Fail();
            return CffBuf{};
        }
        // Skips all offsets but the last, which gives the data's length plus one. With count 3,
        // offSize 1 and a last offset of 10, the INDEX takes 2 + 1 + 4 + 9 = 16 bytes.
        Skip(b, offSize * count);
        Skip(b, AsInt(Get(b, offSize) - 1));
    }
    return Range(b, start, b.cursor - start);
}

// One byte 139 is 0; 247 followed by 0 is 108, and 251 followed by 0 is -108. Negative values wrap
// into the unsigned result, and AsInt turns them back.
std::uint32_t CffFont::CffInt(CffBuf& b)
{
    const int b0 = Get8(b);
    if (b0 >= 32 && b0 <= 246) {
        return static_cast<std::uint32_t>(b0 - 139);
    }
    if (b0 >= 247 && b0 <= 250) {
        return static_cast<std::uint32_t>((b0 - 247) * 256 + Get8(b) + 108);
    }
    if (b0 >= 251 && b0 <= 254) {
        return static_cast<std::uint32_t>(-(b0 - 251) * 256 - Get8(b) - 108);
    }
    if (b0 == 28) {
        return Get(b, 2);
    }
    if (b0 == 29) {
        return Get(b, 4);
    }
    return static_cast<std::uint32_t>(Fail());
}

void CffFont::SkipOperand(CffBuf& b)
{
    // A real number is packed in half-bytes and ends at the first one equal to 0xF; its value is
    // not needed, only where it stops.
    if (Peek8(b) == 30) {
        Skip(b, 1);
        while (b.cursor < b.size && !failed) {
            const int v = Get8(b);
            if ((v & 0xF) == 0xF || (v >> 4) == 0xF) {
                break;
            }
        }
    } else {
        CffInt(b);
    }
}

// Operands come before their operator, so start is remembered until the operator is known. The
// result holds the operands alone; a key that is absent gives an empty range.
CffBuf CffFont::DictGet(CffBuf& b, int key)
{
    Seek(b, 0);
    while (b.cursor < b.size && !failed) {
        const int start = b.cursor;
        while (Peek8(b) >= 28 && !failed) {
            SkipOperand(b);
        }
        const int end = b.cursor;
        int op = Get8(b);
        // Two-byte operators start with 12 and are keyed as 0x100 plus their second byte.
        if (op == 12) {
            op = Get8(b) | 0x100;
        }
        if (op == key) {
            return Range(b, start, end - start);
        }
    }
    return Range(b, 0, 0);
}

// Entries of out that have no operand keep their value, so callers set the defaults beforehand.
void CffFont::DictGetInts(CffBuf& b, int key, std::uint32_t* out, int count)
{
    CffBuf operands = DictGet(b, key);
    for (int i = 0; i < count && operands.cursor < operands.size && !failed; ++i) {
        out[i] = CffInt(operands);
    }
}

int CffFont::IndexCount(CffBuf& b)
{
    Seek(b, 0);
    return static_cast<int>(Get(b, 2));
}

CffBuf CffFont::IndexGet(CffBuf b, int i)
{
    Seek(b, 0);
    const int count = static_cast<int>(Get(b, 2));
    const int offSize = Get8(b);
    if (i < 0 || i >= count || offSize < 1 || offSize > 4) {
        Fail();
        return CffBuf{};
    }
    Skip(b, i * offSize);
    const std::int64_t start = AsInt(Get(b, offSize));
    const std::int64_t end = AsInt(Get(b, offSize));
    // Offsets count from 1, hence 2 and not 3 for the count and offSize bytes. With count 3,
    // offSize 1 and start 1, the entry begins at 2 + 4 + 1 = 7, right after the header.
    const std::int64_t from = 2 + std::int64_t{count + 1} * offSize + start;
    if (from > INT32_MAX || from < INT32_MIN || end - start > INT32_MAX ||
        end - start < INT32_MIN) {
        Fail();
        return CffBuf{};
    }
    return Range(b, from, end - start);
}

CffBuf CffFont::GetSubrs(CffBuf cff, CffBuf fontDict)
{
    std::array<std::uint32_t, 2> privateLocation{0, 0};
    // Operator 18 holds the Private DICT's size first, then its offset.
    DictGetInts(fontDict, 18, privateLocation.data(), 2);
    if (privateLocation[1] == 0 || privateLocation[0] == 0 || failed) {
        return CffBuf{};
    }
    CffBuf privateDict = Range(cff, AsInt(privateLocation[1]), AsInt(privateLocation[0]));
    std::uint32_t subrsOffset = 0;
    DictGetInts(privateDict, 19, &subrsOffset, 1);
    if (subrsOffset == 0 || failed) {
        return CffBuf{};
    }
    // The subroutines' offset counts from the start of the Private DICT, not of the table.
    Seek(cff, AsInt(privateLocation[1] + subrsOffset));
    return GetIndex(cff);
}

bool CffFont::Init()
{
    CffBuf b = whole;
    Skip(b, 2);
    // The header's third byte is its own size. The INDEXes follow in fixed order: names, top
    // DICTs, strings, global subroutines; the unused results only move the cursor.
    Seek(b, Get8(b));
    GetIndex(b);
    CffBuf topDictIndex = GetIndex(b);
    CffBuf topDict = IndexGet(topDictIndex, 0);
    GetIndex(b);
    gsubrs = GetIndex(b);
    std::uint32_t charstringsOffset = 0;
    std::uint32_t charstringType = 2;
    std::uint32_t fdArrayOffset = 0;
    std::uint32_t fdSelectOffset = 0;
    DictGetInts(topDict, 17, &charstringsOffset, 1);
    DictGetInts(topDict, 0x100 | 6, &charstringType, 1);
    DictGetInts(topDict, 0x100 | 36, &fdArrayOffset, 1);
    DictGetInts(topDict, 0x100 | 37, &fdSelectOffset, 1);
    subrs = GetSubrs(b, topDict);
    if (failed || charstringType != 2 || charstringsOffset == 0) {
        return false;
    }
    if (fdArrayOffset != 0) {
        if (fdSelectOffset == 0) {
            return false;
        }
        Seek(b, AsInt(fdArrayOffset));
        fontDicts = GetIndex(b);
        // The length of FDSelect is not known here, so its buffer runs to the table's end.
        fdSelect = Range(b, AsInt(fdSelectOffset),
                         AsInt(static_cast<std::uint32_t>(b.size) - fdSelectOffset));
    }
    Seek(b, AsInt(charstringsOffset));
    charstrings = GetIndex(b);
    return !failed;
}

CffBuf CffFont::GetSubr(CffBuf index, int n)
{
    const int count = IndexCount(index);
    // Subroutine numbers are stored less a bias that depends on the count: with 100 subroutines
    // the bias is 107, so -107 is the first and -8 the last.
    const int bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
    n += bias;
    if (n < 0 || n >= count) {
        return CffBuf{};
    }
    return IndexGet(index, n);
}

CffBuf CffFont::CidGlyphSubrs(int glyph)
{
    CffBuf select = fdSelect;
    int selector = -1;
    Seek(select, 0);
    const int format = Get8(select);
    if (format == 0) {
        Skip(select, glyph);
        selector = Get8(select);
    } else if (format == 3) {
        const int ranges = static_cast<int>(Get(select, 2));
        int start = static_cast<int>(Get(select, 2));
        for (int i = 0; i < ranges && !failed; ++i) {
            const int v = Get8(select);
            // A range ends where the next one starts, so each step reads the following first glyph
            // as this range's end.
            const int end = static_cast<int>(Get(select, 2));
            if (glyph >= start && glyph < end) {
                selector = v;
                break;
            }
            start = end;
        }
    }
    // A glyph no FDSelect range covers: stb_truetype goes on with index -1 and asserts.
    return GetSubrs(whole, IndexGet(fontDicts, selector));
}

bool CffGlyphsAreSafe(ByteRange cff, int limit, std::span<const int> glyphs)
{
    CffFont font;
    font.table = cff;
    font.limit = std::min(limit, kMaxCharstringCoordinate);
    if (!font.Init()) {
        return false;
    }
    // Stops at the first glyph rejected; with no glyphs the answer rests on Init alone.
    return std::all_of(glyphs.begin(), glyphs.end(),
                       [&font](int glyph) { return CharstringIsSafe(font, glyph); });
}

} // namespace pinewhistle::validator
