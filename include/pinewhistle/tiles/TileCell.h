/// @file
/// A cell of a tile layer (or a tile object's tile) as Tiled stores it: a global tile id (GID)
/// whose top four bits say how the tile is flipped and turned.
#pragma once

#include <cstdint>

namespace pinewhistle {

/// A GID with its flag bits: 0 is an empty cell.
struct TileCell {
    /// Mirrored left to right.
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    /// Mirrored top to bottom.
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    /// Mirrored across the top-left to bottom-right diagonal (with the others, the quarter turns).
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    /// A hexagonal map's 120-degree turn; kept, and ignored on the orthogonal maps drawn here.
    static constexpr std::uint32_t kRotateHex120 = 0x10000000u;
    /// The bits that are the tile's GID.
    static constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

    /// The GID and its flags, as the file wrote them.
    std::uint32_t raw = 0;

    /// The tile's GID without its flags; 0 for an empty cell.
    std::uint32_t Gid() const { return raw & kGidMask; }
    /// Whether the cell holds a tile.
    bool Empty() const { return Gid() == 0; }
    /// Whether the tile is mirrored left to right.
    bool FlippedHorizontally() const { return (raw & kFlipHorizontal) != 0; }
    /// Whether the tile is mirrored top to bottom.
    bool FlippedVertically() const { return (raw & kFlipVertical) != 0; }
    /// Whether the tile is mirrored across its diagonal.
    bool FlippedDiagonally() const { return (raw & kFlipDiagonal) != 0; }
    /// Whether two cells hold the same tile the same way.
    bool operator==(const TileCell&) const = default;
};

} // namespace pinewhistle
