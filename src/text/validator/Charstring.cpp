// The Type 2 charstring interpreter: retraces stb_truetype 1.26's stbtt__run_charstring in its
// bounds pass (stbtt__csctx with bounds set, and its rmove_to, rline_to, rccurve_to and
// close_shape), with the same stack, subroutine and operator rules.
#include "text/validator/Cff.h"

#include "text/validator/Limits.h"

#include <cmath>

namespace pinewhistle::validator {

namespace {

// stbtt__run_charstring's operand stack and subroutine return stack, as large as it makes them.
constexpr int kOperandStackSize = 48;
constexpr int kMaxSubroutineDepth = 10;

// The locals of stbtt__run_charstring and the context it draws into, for one glyph. Each
// operator family returns whether stb_truetype goes on; false is where it gives up on the glyph
// (returns no outline), which is safe. What is unsafe is recorded in font.failed.
struct Charstring {
    CffFont& font;
    int glyph = 0;

    // stbtt__run_charstring
    bool inHeader = true;
    bool hasSubrs = false;
    int maskBits = 0;
    int depth = 0;
    int sp = 0;
    std::array<float, kOperandStackSize> s{};
    std::array<CffBuf, kMaxSubroutineDepth> returnStack{};
    CffBuf localSubrs{};
    CffBuf b{};
    std::uint64_t operations = 0;

    // stbtt__csctx
    bool started = false;
    float firstX = 0;
    float firstY = 0;
    float x = 0;
    float y = 0;
    Outline outline{};

    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
    float S(int i) const { return s[Idx(i)]; }

    int ToInt(float value)
    {
        if (!(std::fabs(value) <= static_cast<float>(font.limit))) {
            return font.Fail();
        }
        return static_cast<int>(value);
    }

    void Track(int atX, int atY)
    {
        if (!started) {
            outline.minX = outline.maxX = atX;
            outline.minY = outline.maxY = atY;
        }
        outline.minX = std::min(outline.minX, atX);
        outline.maxX = std::max(outline.maxX, atX);
        outline.minY = std::min(outline.minY, atY);
        outline.maxY = std::max(outline.maxY, atY);
        started = true;
    }

    void Vertex(int atX, int atY)
    {
        Track(atX, atY);
        ++outline.vertices;
    }

    void CloseShape()
    {
        if (firstX != x || firstY != y) {
            Vertex(ToInt(firstX), ToInt(firstY));
        }
    }

    void RMoveTo(float dx, float dy)
    {
        CloseShape();
        firstX = x = x + dx;
        firstY = y = y + dy;
        Vertex(ToInt(x), ToInt(y));
    }

    void RLineTo(float dx, float dy)
    {
        x += dx;
        y += dy;
        Vertex(ToInt(x), ToInt(y));
    }

    void RCurveTo(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3)
    {
        const float cx1 = x + dx1;
        const float cy1 = y + dy1;
        const float cx2 = cx1 + dx2;
        const float cy2 = cy1 + dy2;
        x = cx2 + dx3;
        y = cy2 + dy3;
        Vertex(ToInt(x), ToInt(y));
        Track(ToInt(cx1), ToInt(cy1));
        Track(ToInt(cx2), ToInt(cy2));
    }

    void CurveAt(int i) { RCurveTo(S(i), S(i + 1), S(i + 2), S(i + 3), S(i + 4), S(i + 5)); }

    // hintmask, cntrmask: the mask's bytes follow the operator.
    void HintMask()
    {
        if (inHeader) {
            maskBits += sp / 2;
        }
        inHeader = false;
        font.Skip(b, (maskBits + 7) / 8);
    }

    // hstem, vstem, hstemhm, vstemhm.
    void Stems() { maskBits += sp / 2; }

    // rmoveto, vmoveto, hmoveto.
    bool MoveTo(int op)
    {
        inHeader = false;
        const int needed = op == 0x15 ? 2 : 1;
        if (sp < needed) {
            return false;
        }
        if (op == 0x15) {
            RMoveTo(S(sp - 2), S(sp - 1));
        } else if (op == 0x04) {
            RMoveTo(0, S(sp - 1));
        } else {
            RMoveTo(S(sp - 1), 0);
        }
        return true;
    }

    // rlineto, and hlineto / vlineto, which alternate from a different start.
    bool Lines(int op)
    {
        int i = 0;
        if (op == 0x05) {
            if (sp < 2) {
                return false;
            }
            for (; i + 1 < sp; i += 2) {
                RLineTo(S(i), S(i + 1));
            }
            return true;
        }
        if (sp < 1) {
            return false;
        }
        bool vertical = op == 0x07;
        for (; i < sp; ++i, vertical = !vertical) {
            vertical ? RLineTo(0, S(i)) : RLineTo(S(i), 0);
        }
        return true;
    }

    // vhcurveto / hvcurveto, alternating like the lines.
    bool AlternatingCurves(int op)
    {
        if (sp < 4) {
            return false;
        }
        int i = 0;
        bool horizontal = op == 0x1F;
        for (; i + 3 < sp; i += 4, horizontal = !horizontal) {
            const float last = sp - i == 5 ? S(i + 4) : 0.0f;
            if (horizontal) {
                RCurveTo(S(i), 0, S(i + 1), S(i + 2), last, S(i + 3));
            } else {
                RCurveTo(0, S(i), S(i + 1), S(i + 2), S(i + 3), last);
            }
        }
        return true;
    }

    // rrcurveto, rcurveline, rlinecurve.
    bool Curves(int op)
    {
        int i = 0;
        if (op == 0x08) {
            if (sp < 6) {
                return false;
            }
            for (; i + 5 < sp; i += 6) {
                CurveAt(i);
            }
            return true;
        }
        if (sp < 8) {
            return false;
        }
        if (op == 0x18) {
            for (; i + 5 < sp - 2; i += 6) {
                CurveAt(i);
            }
            if (i + 1 >= sp) {
                return false;
            }
            RLineTo(S(i), S(i + 1));
            return true;
        }
        for (; i + 1 < sp - 6; i += 2) {
            RLineTo(S(i), S(i + 1));
        }
        if (i + 5 >= sp) {
            return false;
        }
        CurveAt(i);
        return true;
    }

    // vvcurveto / hhcurveto: an odd count starts with the one crosswise delta.
    bool ParallelCurves(int op)
    {
        if (sp < 4) {
            return false;
        }
        int i = 0;
        float f = 0.0f;
        if ((sp & 1) != 0) {
            f = S(i);
            ++i;
        }
        for (; i + 3 < sp; i += 4) {
            if (op == 0x1B) {
                RCurveTo(S(i), f, S(i + 1), S(i + 2), S(i + 3), 0.0f);
            } else {
                RCurveTo(f, S(i), S(i + 1), S(i + 2), 0.0f, S(i + 3));
            }
            f = 0.0f;
        }
        return true;
    }

    // callsubr, callgsubr. A CID-keyed font finds the local subroutines of the glyph's font
    // dictionary at the first callsubr.
    bool CallSubr(int op)
    {
        if (op == 0x0A && !hasSubrs) {
            if (font.fdSelect.size != 0) {
                localSubrs = font.CidGlyphSubrs(glyph);
            }
            hasSubrs = true;
        }
        if (sp < 1) {
            return false;
        }
        const int v = static_cast<int>(S(--sp));
        if (depth >= kMaxSubroutineDepth) {
            return false;
        }
        returnStack[Idx(depth++)] = b;
        b = font.GetSubr(op == 0x0A ? localSubrs : font.gsubrs, v);
        if (b.size == 0) {
            return false;
        }
        b.cursor = 0;
        return true;
    }

    bool Return()
    {
        if (depth <= 0) {
            return false;
        }
        b = returnStack[Idx(--depth)];
        return true;
    }

    // hflex, flex, hflex1, flex1 (after the escape byte): two curves each, flex depth ignored.
    bool Flex(int op)
    {
        switch (op) {
        case 0x22:
            if (sp < 7) {
                return false;
            }
            RCurveTo(s[0], 0, s[1], s[2], s[3], 0);
            RCurveTo(s[4], 0, s[5], -s[2], s[6], 0);
            return true;
        case 0x23:
            if (sp < 13) {
                return false;
            }
            RCurveTo(s[0], s[1], s[2], s[3], s[4], s[5]);
            RCurveTo(s[6], s[7], s[8], s[9], s[10], s[11]);
            return true;
        case 0x24:
            if (sp < 9) {
                return false;
            }
            RCurveTo(s[0], s[1], s[2], s[3], s[4], 0);
            RCurveTo(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
            return true;
        case 0x25: {
            if (sp < 11) {
                return false;
            }
            const float dx = s[0] + s[2] + s[4] + s[6] + s[8];
            const float dy = s[1] + s[3] + s[5] + s[7] + s[9];
            float dx6 = s[10];
            float dy6 = s[10];
            if (std::fabs(dx) > std::fabs(dy)) {
                dy6 = -dy;
            } else {
                dx6 = -dx;
            }
            RCurveTo(s[0], s[1], s[2], s[3], s[4], s[5]);
            RCurveTo(s[6], s[7], s[8], s[9], dx6, dy6);
            return true;
        }
        default:
            return false;
        }
    }

    // An operand: a 16.16 fixed-point number after 255, otherwise an integer.
    bool Push(int b0)
    {
        if (b0 != 255 && b0 != 28 && b0 < 32) {
            return false;
        }
        float f = 0;
        if (b0 == 255) {
            f = static_cast<float>(static_cast<std::int32_t>(font.Get(b, 4))) / 0x10000;
        } else {
            font.Skip(b, -1);
            f = static_cast<float>(static_cast<std::int16_t>(font.CffInt(b)));
        }
        if (sp >= kOperandStackSize) {
            return false;
        }
        s[Idx(sp++)] = f;
        return true;
    }

    // stbtt__run_charstring's loop. Returns its result: whether the glyph has an outline.
    bool Run()
    {
        localSubrs = font.subrs;
        b = font.IndexGet(font.charstrings, glyph);
        while (b.cursor < b.size && !font.failed) {
            if (++operations > kMaxCharstringOperations || outline.vertices > kMaxGlyphVertices) {
                font.Fail();
                return false;
            }
            bool clearStack = true;
            const int b0 = font.Get8(b);
            switch (b0) {
            case 0x13: // hintmask
            case 0x14: // cntrmask
                HintMask();
                break;
            case 0x01: // hstem
            case 0x03: // vstem
            case 0x12: // hstemhm
            case 0x17: // vstemhm
                Stems();
                break;
            case 0x15: // rmoveto
            case 0x04: // vmoveto
            case 0x16: // hmoveto
                if (!MoveTo(b0)) {
                    return false;
                }
                break;
            case 0x05: // rlineto
            case 0x07: // vlineto
            case 0x06: // hlineto
                if (!Lines(b0)) {
                    return false;
                }
                break;
            case 0x1F: // hvcurveto
            case 0x1E: // vhcurveto
                if (!AlternatingCurves(b0)) {
                    return false;
                }
                break;
            case 0x08: // rrcurveto
            case 0x18: // rcurveline
            case 0x19: // rlinecurve
                if (!Curves(b0)) {
                    return false;
                }
                break;
            case 0x1A: // vvcurveto
            case 0x1B: // hhcurveto
                if (!ParallelCurves(b0)) {
                    return false;
                }
                break;
            case 0x0A: // callsubr
            case 0x1D: // callgsubr
                if (!CallSubr(b0)) {
                    return false;
                }
                clearStack = false;
                break;
            case 0x0B: // return
                if (!Return()) {
                    return false;
                }
                clearStack = false;
                break;
            case 0x0E: // endchar
                CloseShape();
                return true;
            case 0x0C: // two-byte escape
                if (!Flex(font.Get8(b))) {
                    return false;
                }
                break;
            default:
                if (!Push(b0)) {
                    return false;
                }
                clearStack = false;
                break;
            }
            if (clearStack) {
                sp = 0;
            }
        }
        return false;
    }
};

} // namespace

// Every glyph the engine can reach decodes safely; one that stb_truetype gives up on (returns no
// outline for) is drawn empty, which is safe too.
bool CharstringIsSafe(CffFont& font, int glyph)
{
    Charstring run{font, glyph};
    const bool drawn = run.Run();
    if (font.failed) {
        return false;
    }
    return !drawn || run.outline.vertices <= kMaxGlyphVertices;
}

} // namespace pinewhistle::validator
