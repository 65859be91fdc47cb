/// @struct pinewhistle::AtlasUsage
/// What a renderer's atlases hold at one moment, and the most the glyph pages may hold: the
/// figures TextRenderer::GetAtlasUsage reports. One budget per renderer counts every atlas page:
/// glyph pages can be given up and rebuilt on demand, so they are bounded by the limit (least
/// recently used released first); picture pages hold live pictures, are never released and are
/// counted beside, outside the limit.
#pragma once

#include <cstddef>

namespace pinewhistle {

struct AtlasUsage {
    /// Fonts and sizes that have glyphs in the atlases; each has at least one page.
    std::size_t atlases;
    /// Glyph pages, over all fonts and sizes.
    std::size_t pages;
    /// Their textures' pixels and the coverage kept beside them.
    std::size_t bytes;
    /// The most the glyph pages may hold: SetAtlasMemoryLimit's, 64 MiB unless set.
    std::size_t limit;
    /// The pictures' textures: shared pages of small pictures and a larger picture's own.
    std::size_t picturePages;
    /// Their textures' pixels (the pictures' own copies of their pixels are not counted).
    std::size_t pictureBytes;
};

} // namespace pinewhistle
