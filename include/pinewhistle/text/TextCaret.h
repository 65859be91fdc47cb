/// @file
/// Where a text field's caret stands in a TextBlock, as TextRenderer::GetCaret answers it.
#pragma once

namespace pinewhistle {

/// A caret: a vertical bar of the line's height, relative to the block's top-left corner.
struct TextCaret {
    /// The column the bar stands at: between two pixels' columns, left of column x.
    int x = 0;
    /// The top of the caret's line.
    int y = 0;
    /// The line's height.
    int height = 0;
    /// Whether the code point after the caret runs right to left (its text is typed leftwards).
    bool rightToLeft = false;
};

} // namespace pinewhistle
