// HarfBuzzFonts: the blob over the registry's bytes, the face and the font, kept in a short list.
#include "text/shaping/HarfBuzzFonts.h"

#include <hb.h>

#include <algorithm>

namespace pinewhistle {

namespace {

std::uint32_t Big32(const unsigned char* at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

std::uint32_t Big16(const unsigned char* at)
{
    return (std::uint32_t{at[0]} << 8) | std::uint32_t{at[1]};
}

constexpr std::uint32_t kCollectionTag = 0x74746366; // 'ttcf'
constexpr std::size_t kDirectoryHeader = 12;
constexpr std::size_t kTableRecord = 16;

} // namespace

std::size_t HarfBuzzFonts::LengthOf(const unsigned char* data)
{
    // A collection's first font is the one the registry reads; its tables' offsets count from
    // the start of the file, as a single font's do.
    const unsigned char* directory =
        Big32(data) == kCollectionTag ? data + Big32(data + kDirectoryHeader) : data;
    std::size_t end = static_cast<std::size_t>(directory - data) + kDirectoryHeader;
    const std::uint32_t tables = Big16(directory + 4);
    for (std::uint32_t table = 0; table < tables; ++table) {
        const unsigned char* record = directory + kDirectoryHeader + table * kTableRecord;
        end = std::max(end, std::size_t{Big32(record + 8)} + Big32(record + 12));
        end = std::max(end, static_cast<std::size_t>(record + kTableRecord - data));
    }
    return end;
}

HarfBuzzFonts::~HarfBuzzFonts()
{
    for (const Entry& entry : entries) {
        hb_font_destroy(entry.font);
    }
}

hb_font_t* HarfBuzzFonts::Of(const stbtt_fontinfo& font, std::uint64_t version)
{
    const auto same = [&](const Entry& entry) {
        return entry.data == font.data && entry.version == version;
    };
    auto entry = std::find_if(entries.begin(), entries.end(), same);
    if (entry == entries.end()) {
        if (entries.size() == kKept) {
            entry = std::min_element(
                entries.begin(), entries.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            hb_font_destroy(entry->font);
            entries.erase(entry);
        }
        hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.data),
                                         static_cast<unsigned>(LengthOf(font.data)),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        // Its scale is the face's units per em: positions come in font units, scaled here as
        // the unshaped layout scales them.
        hb_font_t* made = hb_font_create(face);
        hb_face_destroy(face);
        entries.push_back({font.data, version, made, 0});
        entry = entries.end() - 1;
    }
    entry->lastUse = ++uses;
    return entry->font;
}

} // namespace pinewhistle
