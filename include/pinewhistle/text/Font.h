/// @class pinewhistle::Font
/// A registered font as a small value: what FontManager::Get (and GetFont) hands out for a
/// name, and what every text call (TextRenderer's, TextBlock, TextTexture: see FontRef) takes
/// instead of the name, so that a draw looks nothing up. It refers to the registry's record of
/// that name, which keeps its address while the registry lives: after the name is registered
/// again the handle draws the newer font; after the name is unloaded it is safe to hold and
/// names no font until the name is loaded again. It must not be used once its registry is
/// destroyed. An empty handle names no font, and the calls given one answer as for a name that
/// is not registered.
#pragma once

namespace pinewhistle {

struct FontRecord;

class Font {
public:
    /// The empty handle.
    Font() = default;

    /// True when the handle names a font loaded now.
    explicit operator bool() const;
    /// Two handles are equal when they name the same registration (same registry, same name).
    friend bool operator==(const Font&, const Font&) = default;

private:
    friend class FontManager;
    friend struct FontRecord;
    explicit Font(const FontRecord* registered) : record(registered) {}

    const FontRecord* record = nullptr;
};

} // namespace pinewhistle
