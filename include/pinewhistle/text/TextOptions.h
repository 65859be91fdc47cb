/// @file
/// How a UTF-8 text is set: its lines' wrap width and alignment, kerning, direction and shaping.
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
    /// Lines start where their paragraph is read from: Left for a left-to-right paragraph,
    /// Right for a right-to-left one.
    Start,
};

/// The base direction of each paragraph (the text between newlines) for the bidirectional
/// algorithm, which orders the right-to-left parts (Arabic, Hebrew) within it.
enum class TextDirection {
    /// By the paragraph's first strong character (a letter of a script with a direction);
    /// left to right without one.
    Auto,
    /// Left to right, whatever it starts with.
    LeftToRight,
    /// Right to left, whatever it starts with.
    RightToLeft,
};

/// Whether the text goes through the shaper (HarfBuzz and the bidirectional algorithm), which
/// joins, reorders and positions glyphs as the font's GSUB and GPOS tables say.
enum class TextShaping {
    /// Shaped when it holds a combining mark, a letter of a script whose letters join,
    /// reorder, stack or run right to left (Arabic, Hebrew, the Indic scripts, Thai, Khmer...),
    /// a joiner or a bidirectional control, or a code point from U+10000 on; any other text
    /// (Latin, Greek, Cyrillic, the CJK scripts, symbols) is set one glyph per code point, as
    /// without shaping, with the same pixels on every platform. Builds without the shaper set
    /// every text that way.
    Auto,
    /// Shaped whatever it holds (ligatures such as "fi" then join in fonts that have them).
    Always,
    /// Never shaped: one glyph per code point, left to right.
    Never,
};

/// The settings of a UTF-8 text beside its font, size and colour.
struct TextOptions {
    /// Lines longer than this many pixels are broken at spaces, or inside a word that does not
    /// fit alone; 0 or less leaves lines to end at newlines only.
    int wrapWidth = 0;
    /// Alignment of the lines within the wrap width, or within the widest line without one.
    TextAlign align = TextAlign::Start;
    /// Pair adjustments from the font's GPOS table, else its kern table (through HarfBuzz's
    /// "kern" feature for shaped text).
    bool kerning = true;
    /// The paragraphs' base direction, for shaped text.
    TextDirection direction = TextDirection::Auto;
    /// Whether the text is shaped.
    TextShaping shaping = TextShaping::Auto;
};

} // namespace pinewhistle
