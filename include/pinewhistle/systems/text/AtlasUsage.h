/// @struct pinewhistle::AtlasUsage
/// What a renderer's glyph atlases hold at one moment, and the most they may hold: the figures
/// TextRenderer::GetAtlasUsage reports.
#pragma once

#include <cstddef>

namespace pinewhistle {

struct AtlasUsage {
    /// Fonts and sizes that have glyphs in the atlases; each has at least one page.
    std::size_t atlases;
    /// Texture pages, over all fonts and sizes.
    std::size_t pages;
    /// Their textures' pixels and the coverage kept beside them.
    std::size_t bytes;
    /// The most they may hold: SetAtlasMemoryLimit's, 64 MiB unless set.
    std::size_t limit;
};

} // namespace pinewhistle
