// BlockLayout: the faces first, then one pass that decodes the text and resolves each code
// point's glyph and pair adjustment (a code point met before in the text costs one lookup),
// then the line breaking and the lines placed one under the other.
#include "text/BlockLayout.h"

#include "pinewhistle/core/Utf8.h"
#include "text/FontRecord.h"
#include "text/StbTrueType.h"
#if PINEWHISTLE_SHAPING
#include "text/shaping/ShapedLayout.h"
#endif

#include <algorithm>
#include <cmath>

namespace pinewhistle {

namespace {

using Kind = LineBreaker::Item::Kind;

// The code points a font checked for the byte path only may be asked for.
constexpr char32_t kLastByteValue = 0xFF;

Kind KindOf(char32_t codePoint)
{
    if (codePoint == U'\n') {
        return Kind::Newline;
    }
    return codePoint == U' ' ? Kind::Space : Kind::Glyph;
}

} // namespace

bool BlockLayout::Lay(const FontManager* fonts, Font font, std::u8string_view text, int fontSize,
                      const TextOptions& options, bool& noFont)
{
    const FontRecord* record = FontRecord::Of(font);
    noFont = record == nullptr;
    if (noFont || !TextMeasurer::IsSizeAccepted(fontSize) || !AddFaces(fonts, *record, fontSize)) {
        return false;
    }
    shaped = false;
#if PINEWHISTLE_SHAPING
    if (ShapedLayout::IsWanted(text, options)) {
        shaped = true;
        return ShapedLayout::Lay(*this, text, options);
    }
#endif
    if (!Decode(text, options.kerning)) {
        return false;
    }
    Place(options);
    return true;
}

bool BlockLayout::LayBytes(const FontRecord& font, std::string_view bytes, int fontSize)
{
    return LayBytesIn(font.info, &font, bytes, fontSize);
}

bool BlockLayout::LayBytes(const stbtt_fontinfo& font, std::string_view bytes, int fontSize)
{
    return LayBytesIn(font, nullptr, bytes, fontSize);
}

bool BlockLayout::LayBytesIn(const stbtt_fontinfo& info, const FontRecord* record,
                             std::string_view bytes, int fontSize)
{
    previousFaces.swap(faces);
    faces.clear();
    if (!TextMeasurer::IsSizeAccepted(fontSize) || !AddFace(info, record, fontSize) ||
        !KeepWhatWasLearnt(fontSize)) {
        faces.clear();
        return false;
    }
    shaped = false;
    UseByteTable(fontSize);
    if (!DecodeBytes(bytes)) {
        faces.clear();
        return false;
    }
    // One line of every byte: nothing to break.
    std::int64_t lineWidth = 0;
    for (const LineBreaker::Item& item : items) {
        lineWidth += item.advance;
    }
    broken.assign(1, {0, items.size(), lineWidth});
    PlaceLines({0, TextAlign::Left, false}, false);
    return true;
}

// False when the font's line has no int distances at this size.
bool BlockLayout::AddFace(const stbtt_fontinfo& info, const FontRecord* record, int fontSize)
{
    const std::optional<TextMeasurer::LineMetrics> line = TextMeasurer::LineOf(info, fontSize);
    if (!line) {
        return false;
    }
    faces.push_back({record != nullptr ? record->name : std::string{}, &info, record,
                     record != nullptr ? record->version : 0, line->scale, line->baseline,
                     line->height});
    return true;
}

bool BlockLayout::AddFaces(const FontManager* fonts, const FontRecord& font, int fontSize)
{
    previousFaces.swap(faces);
    faces.clear();
    const auto addRecord = [&](const FontRecord* record) {
        return record == nullptr || AddFace(record->info, record, fontSize);
    };
    // Without a registry there are no fallbacks to ask for.
    bool added = addRecord(&font);
    if (fonts != nullptr) {
        for (const std::string& name : fonts->GetFallbacks(font.name)) {
            added = added && addRecord(FontRecord::Of(fonts->GetFont(name)));
        }
    }
    if (!added) {
        // None kept: the next layout compares its faces with none and learns anew.
        faces.clear();
        return false;
    }
    return KeepWhatWasLearnt(fontSize);
}

// Forgets what was learnt of code points and pairs unless the faces are those of the layout
// before at the same size; false when the named font's line has no height.
bool BlockLayout::KeepWhatWasLearnt(int fontSize)
{
    const auto sameFace = [](const Face& a, const Face& b) {
        return a.info == b.info && a.record == b.record && a.version == b.version;
    };
    if (fontSize != learntSize || !std::equal(faces.begin(), faces.end(), previousFaces.begin(),
                                              previousFaces.end(), sameFace)) {
        known.clear();
        kerns.clear();
        learntSize = fontSize;
    }
    lineHeight = faces.front().lineHeight;
    baseline = faces.front().baseline;
    return lineHeight > 0;
}

// The pair adjustment in whole pixels, looked up in the font once per pair.
int BlockLayout::Kern(std::size_t face, int left, int right)
{
    const std::uint64_t key = (std::uint64_t{face} << 32) |
                              (static_cast<std::uint64_t>(left & 0xFFFF) << 16) |
                              static_cast<std::uint64_t>(right & 0xFFFF);
    if (const auto entry = kerns.find(key); entry != kerns.end()) {
        return entry->second;
    }
    const Face& info = faces[face];
    const int units = stb::GetGlyphKernAdvance(info.info, left, right);
    // Positions stay on whole pixels: the adjustment is rounded, not truncated, so that a pair
    // tightened by most of a pixel loses that pixel.
    const auto pixels = static_cast<int>(std::lround(static_cast<float>(units) * info.scale));
    kerns.emplace(key, pixels);
    return pixels;
}

// The first face with a glyph for the code point, else the named font's missing glyph.
bool BlockLayout::Resolve(char32_t codePoint, Resolved& resolved)
{
    if (const auto entry = known.find(codePoint); entry != known.end()) {
        resolved = entry->second;
        return true;
    }
    if (!Find(codePoint, resolved)) {
        return false;
    }
    known.emplace(codePoint, resolved);
    return true;
}

// Labels of a few sizes in one font drawn in turn each find their size's table; the table of
// the size used longest ago is made over for a new one.
void BlockLayout::UseByteTable(int fontSize)
{
    const Face& face = faces.front();
    const auto matches = [&](const ByteTable& table) {
        return table.info == face.info && table.record == face.record &&
               table.version == face.version && table.fontSize == fontSize;
    };
    auto table = std::find_if(byteTables.begin(), byteTables.end(), matches);
    if (table == byteTables.end()) {
        if (byteTables.size() < kByteTables) {
            byteTables.emplace_back();
            // Left uninitialised, as make_unique_for_overwrite would leave it (the web's libc++
            // has no make_unique_for_overwrite): each entry is written before it is read.
            byteTables.back().entries.reset(new Resolved[kByteValues]);
            table = byteTables.end() - 1;
        } else {
            table = std::min_element(
                byteTables.begin(), byteTables.end(),
                [](const ByteTable& a, const ByteTable& b) { return a.lastUse < b.lastUse; });
        }
        table->info = face.info;
        table->record = face.record;
        table->version = face.version;
        table->fontSize = fontSize;
        table->known.reset();
    }
    table->lastUse = ++byteTableUses;
    byteTable = &*table;
}

// A byte layout's text is of 256 values at most: a table per font and size.
bool BlockLayout::ResolveByte(unsigned char byte, Resolved& resolved)
{
    Resolved* const entries = byteTable->entries.get();
    if (!byteTable->known[byte]) {
        if (!Find(byte, entries[byte])) {
            return false;
        }
        byteTable->known.set(byte);
    }
    resolved = entries[byte];
    return true;
}

bool BlockLayout::Find(char32_t codePoint, Resolved& resolved) const
{
    std::size_t face = 0;
    int index = 0;
    for (std::size_t candidate = 0; candidate < faces.size() && index == 0; ++candidate) {
        const Face& candidateFace = faces[candidate];
        if (codePoint <= kLastByteValue ||
            (candidateFace.record != nullptr && candidateFace.record->coversUnicode)) {
            index = stb::FindGlyphIndex(candidateFace.info, static_cast<int>(codePoint));
            face = index != 0 ? candidate : 0;
        }
    }
    const std::optional<GlyphMetrics> metrics =
        TextMeasurer::MetricsOf(*faces[face].info, faces[face].scale, index);
    if (!metrics) {
        return false;
    }
    resolved = {face, *metrics};
    return true;
}

bool BlockLayout::Decode(std::u8string_view text, bool kerning)
{
    items.clear();
    resolvedItems.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t codePoint = Utf8::Next(text, position);
        Resolved resolved{};
        if (!Resolve(codePoint, resolved)) {
            return false;
        }
        int kern = 0;
        if (kerning && faces[resolved.face].record->coversUnicode && !resolvedItems.empty() &&
            resolvedItems.back().face == resolved.face) {
            kern = Kern(resolved.face, resolvedItems.back().metrics.index, resolved.metrics.index);
        }
        items.push_back({KindOf(codePoint), resolved.metrics.advance, kern});
        resolvedItems.push_back(resolved);
    }
    return true;
}

bool BlockLayout::DecodeBytes(std::string_view bytes)
{
    items.clear();
    resolvedItems.clear();
    items.reserve(bytes.size());
    resolvedItems.reserve(bytes.size());
    for (const char byte : bytes) {
        Resolved resolved{};
        if (!ResolveByte(static_cast<unsigned char>(byte), resolved)) {
            return false;
        }
        // A glyph like any other: the byte calls know no spaces and no newlines.
        items.push_back({Kind::Glyph, resolved.metrics.advance, 0});
        resolvedItems.push_back(resolved);
    }
    return true;
}

void BlockLayout::Place(const TextOptions& options)
{
    LineBreaker::Break(items, options.wrapWidth, broken);
    PlaceLines(options, true);
}

void BlockLayout::PlaceLines(const TextOptions& options, bool withClusters)
{
    std::int64_t widest = 0;
    for (const LineBreaker::Line& line : broken) {
        widest = std::max(widest, line.width);
    }
    width = options.wrapWidth > 0 ? std::max<std::int64_t>(widest, options.wrapWidth) : widest;
    height = static_cast<std::int64_t>(broken.size()) * lineHeight;
    glyphs.clear();
    glyphs.reserve(items.size());
    lines.clear();
    clusters.clear();
    for (const LineBreaker::Line& line : broken) {
        const std::int64_t left = LineBreaker::Offset(line.width, width, options.align);
        const std::size_t lineIndex = lines.size();
        lines.push_back({left, line.width, static_cast<std::int64_t>(lineIndex) * lineHeight,
                         line.begin, false});
        std::int64_t pen = left;
        for (std::size_t at = line.begin; at < line.end; ++at) {
            if (at > line.begin) {
                pen += items[at].kernBefore;
            }
            glyphs.push_back(
                {resolvedItems[at].metrics, resolvedItems[at].face, pen, lineIndex, 0});
            if (withClusters) {
                clusters.push_back({at, 1, pen, items[at].advance, lineIndex, false});
            }
            pen += items[at].advance;
        }
    }
}

} // namespace pinewhistle
