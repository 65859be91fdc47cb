// ShapedLayout: decoding, then per paragraph the levels, fonts, scripts and runs, each run
// shaped into clusters in reading order; then the line breaking over the clusters and the lines
// placed, each in drawing order. The shaper's buffers and fonts are kept per thread between
// layouts, for their memory and for the fonts HarfBuzz has read.
#include "text/shaping/ShapedLayout.h"

#include "pinewhistle/core/Utf8.h"
#include "text/FontRecord.h"
#include "text/LineBreaker.h"
#include "text/StbTrueType.h"
#include "text/shaping/BidiLevels.h"
#include "text/shaping/HarfBuzzFonts.h"
#include "text/shaping/VisualOrder.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

namespace {

using Kind = LineBreaker::Item::Kind;

// Below this every code point is Latin, IPA or a spacing modifier: one glyph each, as unshaped.
constexpr char32_t kFirstShapedCodePoint = 0x300;
// The blocks of scripts whose letters join, reorder, stack or run right to left (Hebrew to
// N'Ko, the Indic scripts, Thai to Myanmar, Hangul jamo, Khmer and Mongolian, the scripts from
// Limbu to Sundanese, the Indic and South-East Asian supplements, the Hebrew and Arabic
// presentation forms), the joiners and the bidirectional marks and controls. Every other code
// point from U+10000 on is taken as needing the shaper too (emoji sequences, historic scripts).
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange kShapedRanges[] = {
    {0x0590, 0x08FF}, {0x0900, 0x0DFF}, {0x0E00, 0x109F},    {0x1100, 0x11FF}, {0x1780, 0x18AF},
    {0x1900, 0x1CFF}, {0x200C, 0x200F}, {0x202A, 0x202E},    {0x2066, 0x2069}, {0xA800, 0xABFF},
    {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10000, 0x10FFFF},
};
constexpr char32_t kLastByteValue = 0xFF;
constexpr std::size_t kNoFace = SIZE_MAX;

// One cluster in reading order: the code points it stands for and its glyphs, in drawing order.
struct Unit {
    std::size_t codePoint;
    std::size_t count;
    std::size_t firstGlyph;
    std::size_t glyphCount;
    int advance;
    std::uint8_t level;
    std::size_t paragraph;
};

struct ShapedGlyph {
    std::size_t face;
    GlyphMetrics metrics;
    int advance;
    int dx;
    int dy;
};

class Shaper {
public:
    Shaper() : buffer(hb_buffer_create()) {}
    ~Shaper() { hb_buffer_destroy(buffer); }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    bool Lay(BlockLayout& block, std::u8string_view text, const TextOptions& options);

private:
    struct MetricsKey {
        std::size_t face;
        unsigned glyph;
        bool operator==(const MetricsKey&) const = default;
    };
    struct MetricsHash {
        std::size_t operator()(const MetricsKey& key) const
        {
            return std::hash<std::uint64_t>{}((std::uint64_t{key.face} << 32) | key.glyph);
        }
    };
    struct KnownFace {
        const stbtt_fontinfo* info;
        std::uint64_t version;
        float scale;
        bool operator==(const KnownFace&) const = default;
    };
    struct Measured {
        GlyphMetrics metrics;
        int advanceUnits;
    };

    void ForgetIfFacesChanged(const BlockLayout& block);
    bool Covers(const BlockLayout::Face& face, char32_t codePoint) const;
    void ChooseFaces(const BlockLayout& block, std::size_t begin, std::size_t end);
    void ChooseScripts(std::size_t begin, std::size_t end);
    bool ShapeParagraph(const BlockLayout& block, std::size_t begin, std::size_t end,
                        const TextOptions& options);
    bool ShapeRun(const BlockLayout& block, std::size_t paragraphBegin, std::size_t paragraphEnd,
                  std::size_t begin, std::size_t end, const TextOptions& options);
    const Measured* Measure(const BlockLayout& block, std::size_t face, unsigned glyph);
    // A glyph of a shaped run, its cluster counted from the run's first code point.
    struct RunGlyph {
        std::size_t cluster;
        ShapedGlyph glyph;
    };
    bool UnshapedGlyphsOf(const BlockLayout& block, std::size_t begin, std::size_t end);
    void KeyOf(std::size_t paragraphBegin, std::size_t paragraphEnd, std::size_t begin,
               std::size_t end, bool kerning);
    const std::vector<RunGlyph>* GlyphsOf(const BlockLayout& block, std::size_t paragraphBegin,
                                          std::size_t paragraphEnd, std::size_t begin,
                                          std::size_t end, const TextOptions& options);
    void Place(BlockLayout& block, const TextOptions& options);
    void PlaceLine(BlockLayout& block, const LineBreaker::Line& line, TextAlign align);

    hb_buffer_t* buffer;
    HarfBuzzFonts fonts;
    BidiLevels bidi;
    std::vector<KnownFace> knownFaces;
    std::unordered_map<MetricsKey, Measured, MetricsHash> measured;
    // The runs shaped since the faces last changed, so that a text of which one part changes
    // (a score beside its caption) shapes only that part again. Runs longer than
    // kCachedRunLength are shaped every time; the whole table goes when it is full.
    static constexpr std::size_t kCachedRunLength = 64;
    static constexpr std::size_t kCachedRuns = 512;
    // HarfBuzz's context: the code points it reads on either side of a run.
    static constexpr std::size_t kContext = 5;
    std::unordered_map<std::u32string, std::vector<RunGlyph>> runs;
    std::u32string runKey;
    std::vector<RunGlyph> fresh;
    // Per code point of the text.
    std::vector<char32_t> codePoints;
    std::vector<std::uint8_t> levels;
    std::vector<std::size_t> faceOf;
    std::vector<hb_script_t> scriptOf;
    std::vector<std::uint8_t> paragraphLevels;
    // Per paragraph: whether it runs right to left.
    std::vector<bool> paragraphRightToLeft;
    std::vector<Unit> units;
    std::vector<ShapedGlyph> glyphs;
    std::vector<LineBreaker::Item> items;
    std::vector<LineBreaker::Line> broken;
    std::vector<std::uint8_t> lineLevels;
    std::vector<std::size_t> order;
};

// Kerning off turns off HarfBuzz's pair adjustments; the font's other positioning stays.
const hb_feature_t kNoKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                              HB_FEATURE_GLOBAL_END};

int Rounded(hb_position_t units, float scale)
{
    return static_cast<int>(std::lround(static_cast<float>(units) * scale));
}

bool IsRealScript(hb_script_t script)
{
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
           script != HB_SCRIPT_UNKNOWN;
}

bool IsMark(hb_unicode_general_category_t category)
{
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

hb_unicode_general_category_t CategoryOf(char32_t codePoint)
{
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), codePoint);
}

// A mark, a joiner or a variation selector belongs with the code point before it.
bool ClingsToBase(char32_t codePoint)
{
    const hb_unicode_general_category_t category = CategoryOf(codePoint);
    return IsMark(category) || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Greek, Cyrillic, the CJK scripts and the symbols draw one glyph per code point as they are;
// combining marks and the scripts above do not.
bool NeedsShaping(char32_t codePoint)
{
    if (codePoint < kFirstShapedCodePoint) {
        return false;
    }
    for (const CodePointRange& range : kShapedRanges) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return IsMark(CategoryOf(codePoint));
}

} // namespace

void Shaper::ForgetIfFacesChanged(const BlockLayout& block)
{
    bool same = knownFaces.size() == block.faces.size();
    for (std::size_t at = 0; same && at < block.faces.size(); ++at) {
        const BlockLayout::Face& face = block.faces[at];
        same = knownFaces[at] == KnownFace{face.info, face.version, face.scale};
    }
    if (!same) {
        measured.clear();
        runs.clear();
        knownFaces.clear();
        for (const BlockLayout::Face& face : block.faces) {
            knownFaces.push_back({face.info, face.version, face.scale});
        }
    }
}

// The unshaped layout's rule: a font the registry checked for the byte path alone gives code
// points up to U+00FF only.
bool Shaper::Covers(const BlockLayout::Face& face, char32_t codePoint) const
{
    const bool allowed =
        codePoint <= kLastByteValue || (face.record != nullptr && face.record->coversUnicode);
    return allowed && stb::FindGlyphIndex(face.info, static_cast<int>(codePoint)) != 0;
}

// A letter takes the first face that has it. A code point of no script of its own (a space, a
// digit, punctuation, a mark) stays in the face before it while that face has it, so that the
// space between two words of a fallback's script stays in that font's run. A code point no
// face has takes the named font, whose missing glyph it draws; a mark no face has stays with
// its base.
void Shaper::ChooseFaces(const BlockLayout& block, std::size_t begin, std::size_t end)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::size_t current = kNoFace;
    for (std::size_t at = begin; at < end; ++at) {
        const char32_t codePoint = codePoints[at];
        const bool ownScript = IsRealScript(hb_unicode_script(unicode, codePoint));
        if (current == kNoFace || ownScript || !Covers(block.faces[current], codePoint)) {
            std::size_t found = kNoFace;
            for (std::size_t face = 0; face < block.faces.size() && found == kNoFace; ++face) {
                found = Covers(block.faces[face], codePoint) ? face : kNoFace;
            }
            if (found != kNoFace || current == kNoFace || !ClingsToBase(codePoint)) {
                current = found != kNoFace ? found : 0;
            }
        }
        faceOf[at] = current;
    }
}

// Common and inherited code points (spaces, digits, punctuation, marks) take the script of the
// code point before them, or at the paragraph's start the first script after them.
void Shaper::ChooseScripts(std::size_t begin, std::size_t end)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_script_t current = HB_SCRIPT_INVALID;
    for (std::size_t at = begin; at < end; ++at) {
        const hb_script_t script = hb_unicode_script(unicode, codePoints[at]);
        current = IsRealScript(script) ? script : current;
        scriptOf[at] = current;
    }
    // A paragraph of common code points alone is shaped as such.
    hb_script_t next = HB_SCRIPT_COMMON;
    for (std::size_t at = end; at > begin; --at) {
        if (scriptOf[at - 1] == HB_SCRIPT_INVALID) {
            scriptOf[at - 1] = next;
        } else {
            next = scriptOf[at - 1];
        }
    }
}

bool Shaper::ShapeParagraph(const BlockLayout& block, std::size_t begin, std::size_t end,
                            const TextOptions& options)
{
    const std::span<const char32_t> paragraph(codePoints.data() + begin, end - begin);
    paragraphRightToLeft.push_back(bidi.Resolve(paragraph, options.direction, paragraphLevels));
    std::copy(paragraphLevels.begin(), paragraphLevels.end(),
              levels.begin() + static_cast<std::ptrdiff_t>(begin));
    ChooseFaces(block, begin, end);
    ChooseScripts(begin, end);
    std::size_t runBegin = begin;
    for (std::size_t at = begin + 1; at <= end; ++at) {
        if (at == end || levels[at] != levels[runBegin] || faceOf[at] != faceOf[runBegin] ||
            scriptOf[at] != scriptOf[runBegin]) {
            if (!ShapeRun(block, begin, end, runBegin, at, options)) {
                return false;
            }
            runBegin = at;
        }
    }
    return true;
}

const Shaper::Measured* Shaper::Measure(const BlockLayout& block, std::size_t face, unsigned glyph)
{
    const MetricsKey key{face, glyph};
    if (const auto entry = measured.find(key); entry != measured.end()) {
        return &entry->second;
    }
    const BlockLayout::Face& info = block.faces[face];
    const auto index = static_cast<int>(glyph);
    const std::optional<GlyphMetrics> metrics =
        TextMeasurer::MetricsOf(*info.info, info.scale, index);
    if (!metrics) {
        return nullptr;
    }
    int advanceUnits = 0;
    stb::GetGlyphHMetrics(info.info, index, &advanceUnits, nullptr);
    return &measured.emplace(key, Measured{*metrics, advanceUnits}).first->second;
}

// The key of a run: its face, script and settings, then the code points HarfBuzz reads as its
// context on either side, then its own.
void Shaper::KeyOf(std::size_t paragraphBegin, std::size_t paragraphEnd, std::size_t begin,
                   std::size_t end, bool kerning)
{
    const std::size_t before = std::min<std::size_t>(kContext, begin - paragraphBegin);
    const std::size_t after = std::min<std::size_t>(kContext, paragraphEnd - end);
    runKey.assign({static_cast<char32_t>(faceOf[begin]), static_cast<char32_t>(scriptOf[begin]),
                   static_cast<char32_t>(levels[begin] % 2 + (kerning ? 2 : 0)),
                   static_cast<char32_t>(before), static_cast<char32_t>(after)});
    runKey.append(codePoints.begin() + static_cast<std::ptrdiff_t>(begin - before),
                  codePoints.begin() + static_cast<std::ptrdiff_t>(end + after));
}

// The run's glyphs in drawing order, from HarfBuzz or from a run met before; null when a
// glyph's advance has no int result.
const std::vector<Shaper::RunGlyph>* Shaper::GlyphsOf(const BlockLayout& block,
                                                      std::size_t paragraphBegin,
                                                      std::size_t paragraphEnd, std::size_t begin,
                                                      std::size_t end, const TextOptions& options)
{
    const bool cached = end - begin <= kCachedRunLength;
    if (cached) {
        KeyOf(paragraphBegin, paragraphEnd, begin, end, options.kerning);
        if (const auto entry = runs.find(runKey); entry != runs.end()) {
            return &entry->second;
        }
    }
    const std::size_t face = faceOf[begin];
    const BlockLayout::Face& info = block.faces[face];
    if (!info.record->coversEveryGlyph) {
        return UnshapedGlyphsOf(block, begin, end) ? &fresh : nullptr;
    }
    hb_buffer_clear_contents(buffer);
    // The whole paragraph is given as context, so that letters join across runs.
    hb_buffer_add_codepoints(
        buffer, reinterpret_cast<const hb_codepoint_t*>(codePoints.data()) + paragraphBegin,
        static_cast<int>(paragraphEnd - paragraphBegin),
        static_cast<unsigned>(begin - paragraphBegin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, levels[begin] % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, scriptOf[begin]);
    // No language: the font's default forms, the same on every machine whatever its locale.
    hb_buffer_set_language(buffer, HB_LANGUAGE_INVALID);
    hb_shape(fonts.Of(*info.info, info.version), buffer, options.kerning ? nullptr : &kNoKerning,
             options.kerning ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    fresh.clear();
    for (unsigned at = 0; at < count; ++at) {
        // A GSUB table may name a glyph the font does not have: its missing glyph stands in.
        const unsigned index = infos[at].codepoint < static_cast<unsigned>(info.info->numGlyphs)
                                   ? infos[at].codepoint
                                   : 0;
        const Measured* glyph = Measure(block, face, index);
        if (glyph == nullptr) {
            return nullptr;
        }
        const hb_glyph_position_t& position = positions[at];
        // A glyph keeps its unshaped advance; what the shaper adds or takes (a pair adjustment,
        // a cursive join) is rounded on its own, as the unshaped layout rounds a pair's. A mark
        // the shaper stops the pen for moves it not at all.
        const int advance = position.x_advance == 0
                                ? 0
                                : glyph->metrics.advance +
                                      Rounded(position.x_advance - glyph->advanceUnits, info.scale);
        fresh.push_back({paragraphBegin + infos[at].cluster - begin,
                         {face, glyph->metrics, advance, Rounded(position.x_offset, info.scale),
                          -Rounded(position.y_offset, info.scale)}});
    }
    if (!cached) {
        return &fresh;
    }
    if (runs.size() >= kCachedRuns) {
        runs.clear();
    }
    return &runs.emplace(runKey, fresh).first->second;
}

// A run in a font whose every glyph the registry could not check: each code point's own glyph
// (none from the font's GSUB table, which may name any), in drawing order, nominal advances.
bool Shaper::UnshapedGlyphsOf(const BlockLayout& block, std::size_t begin, std::size_t end)
{
    const std::size_t face = faceOf[begin];
    const BlockLayout::Face& info = block.faces[face];
    fresh.clear();
    for (std::size_t at = begin; at < end; ++at) {
        const char32_t codePoint = codePoints[at];
        const bool allowed = codePoint <= kLastByteValue || info.record->coversUnicode;
        const int index = allowed ? stb::FindGlyphIndex(info.info, static_cast<int>(codePoint)) : 0;
        const Measured* glyph = Measure(block, face, static_cast<unsigned>(index));
        if (glyph == nullptr) {
            return false;
        }
        fresh.push_back({at - begin, {face, glyph->metrics, glyph->metrics.advance, 0, 0}});
    }
    if (levels[begin] % 2 == 1) {
        std::reverse(fresh.begin(), fresh.end());
    }
    return true;
}

// The run's glyphs come in drawing order, so a right-to-left run's clusters come last first;
// they are kept in reading order, each cluster's glyphs in drawing order.
bool Shaper::ShapeRun(const BlockLayout& block, std::size_t paragraphBegin,
                      std::size_t paragraphEnd, std::size_t begin, std::size_t end,
                      const TextOptions& options)
{
    const std::vector<RunGlyph>* run =
        GlyphsOf(block, paragraphBegin, paragraphEnd, begin, end, options);
    if (run == nullptr) {
        return false;
    }
    const std::size_t first = units.size();
    for (std::size_t at = 0; at < run->size(); ++at) {
        const RunGlyph& glyph = (*run)[at];
        if (at == 0 || glyph.cluster != (*run)[at - 1].cluster) {
            const std::size_t codePoint = begin + glyph.cluster;
            units.push_back({codePoint, 0, glyphs.size(), 0, 0, levels[codePoint],
                             paragraphRightToLeft.size() - 1});
        }
        glyphs.push_back(glyph.glyph);
        Unit& unit = units.back();
        ++unit.glyphCount;
        unit.advance += glyph.glyph.advance;
    }
    if (levels[begin] % 2 == 1) {
        // Reading order: the units were appended in drawing order.
        std::reverse(units.begin() + static_cast<std::ptrdiff_t>(first), units.end());
    }
    // Each cluster stands for the code points up to the next one's first, or the run's end.
    for (std::size_t at = first; at < units.size(); ++at) {
        const std::size_t next = at + 1 < units.size() ? units[at + 1].codePoint : end;
        units[at].count = next - units[at].codePoint;
    }
    return true;
}

bool Shaper::Lay(BlockLayout& block, std::u8string_view text, const TextOptions& options)
{
    ForgetIfFacesChanged(block);
    codePoints.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        codePoints.push_back(Utf8::Next(text, position));
    }
    levels.resize(codePoints.size());
    faceOf.resize(codePoints.size());
    scriptOf.resize(codePoints.size());
    paragraphRightToLeft.clear();
    units.clear();
    glyphs.clear();
    std::size_t paragraphBegin = 0;
    for (std::size_t at = 0; at <= codePoints.size(); ++at) {
        if (at < codePoints.size() && codePoints[at] != U'\n') {
            continue;
        }
        if (!ShapeParagraph(block, paragraphBegin, at, options)) {
            return false;
        }
        if (at < codePoints.size()) {
            units.push_back({at, 1, glyphs.size(), 0, 0, 0, paragraphRightToLeft.size() - 1});
        }
        paragraphBegin = at + 1;
    }
    items.clear();
    for (const Unit& unit : units) {
        const char32_t codePoint = codePoints[unit.codePoint];
        const Kind kind = codePoint == U'\n'                     ? Kind::Newline
                          : unit.count == 1 && codePoint == U' ' ? Kind::Space
                                                                 : Kind::Glyph;
        items.push_back({kind, unit.advance, 0});
    }
    LineBreaker::Break(items, options.wrapWidth, broken);
    Place(block, options);
    return true;
}

void Shaper::Place(BlockLayout& block, const TextOptions& options)
{
    std::int64_t widest = 0;
    for (const LineBreaker::Line& line : broken) {
        widest = std::max(widest, line.width);
    }
    block.width =
        options.wrapWidth > 0 ? std::max<std::int64_t>(widest, options.wrapWidth) : widest;
    block.height = static_cast<std::int64_t>(broken.size()) * block.lineHeight;
    block.glyphs.clear();
    block.glyphs.reserve(glyphs.size());
    block.lines.clear();
    block.clusters.clear();
    for (const LineBreaker::Line& line : broken) {
        PlaceLine(block, line, options.align);
    }
}

void Shaper::PlaceLine(BlockLayout& block, const LineBreaker::Line& line, TextAlign align)
{
    // An empty line at a newline belongs to the paragraph the newline ends; one at the text's
    // end, to the last paragraph.
    const std::size_t paragraph =
        line.begin < units.size() ? units[line.begin].paragraph : paragraphRightToLeft.size() - 1;
    const bool rightToLeft = paragraphRightToLeft[paragraph];
    const std::uint8_t paragraphLevel = rightToLeft ? 1 : 0;
    lineLevels.clear();
    for (std::size_t at = line.begin; at < line.end; ++at) {
        lineLevels.push_back(units[at].level);
    }
    // Spaces that end a line take the paragraph's level, so that they stay at its end.
    for (std::size_t at = line.end; at > line.begin && items[at - 1].kind == Kind::Space; --at) {
        lineLevels[at - 1 - line.begin] = paragraphLevel;
    }
    VisualOrder::Of(lineLevels, order);
    if (align == TextAlign::Start) {
        align = rightToLeft ? TextAlign::Right : TextAlign::Left;
    }
    const std::int64_t left = LineBreaker::Offset(line.width, block.width, align);
    const std::size_t lineIndex = block.lines.size();
    const std::size_t firstCodePoint =
        line.begin < units.size() ? units[line.begin].codePoint : codePoints.size();
    block.lines.push_back({left, line.width,
                           static_cast<std::int64_t>(lineIndex) * block.lineHeight, firstCodePoint,
                           rightToLeft});
    std::int64_t pen = left;
    for (const std::size_t at : order) {
        const Unit& unit = units[line.begin + at];
        block.clusters.push_back(
            {unit.codePoint, unit.count, pen, unit.advance, lineIndex, lineLevels[at] % 2 == 1});
        for (std::size_t glyph = unit.firstGlyph; glyph < unit.firstGlyph + unit.glyphCount;
             ++glyph) {
            const ShapedGlyph& shaped = glyphs[glyph];
            block.glyphs.push_back(
                {shaped.metrics, shaped.face, pen + shaped.dx, lineIndex, shaped.dy});
            pen += shaped.advance;
        }
    }
}

bool ShapedLayout::IsWanted(std::u8string_view text, const TextOptions& options)
{
    if (options.shaping != TextShaping::Auto) {
        return options.shaping == TextShaping::Always;
    }
    std::size_t position = 0;
    while (position < text.size()) {
        if (NeedsShaping(Utf8::Next(text, position))) {
            return true;
        }
    }
    return false;
}

bool ShapedLayout::Lay(BlockLayout& block, std::u8string_view text, const TextOptions& options)
{
    thread_local Shaper shaper;
    return shaper.Lay(block, text, options);
}

} // namespace pinewhistle
