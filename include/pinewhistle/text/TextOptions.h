/// @file
/// How a UTF-8 text is set: its lines' wrap width and alignment, and kerning.
#pragma once

namespace pinewhistle {

/// Where each line of a block lies within the block's width.
enum class TextAlign {
    /// Lines start at the block's left edge.
    Left,
    /// Lines are centred, the odd pixel left of the middle.
    Center,
    /// Lines end at the block's right edge.
    Right,
};

/// The settings of a UTF-8 text beside its font, size and colour.
struct TextOptions {
    /// Lines longer than this many pixels are broken at spaces, or inside a word that does not
    /// fit alone; 0 or less leaves lines to end at newlines only.
    int wrapWidth = 0;
    /// Alignment of the lines within the wrap width, or within the widest line without one.
    TextAlign align = TextAlign::Left;
    /// Pair adjustments from the font's GPOS table, else its kern table.
    bool kerning = true;
};

} // namespace pinewhistle
