/// @class pinewhistle::FontRef
/// A font as the text calls take it: a Font handle (FontManager::GetFont), or the name a font is
/// registered under, looked up in the text renderer's registry at the call. Either way the call
/// draws the font registered under that name now. The empty handle, and a name not registered,
/// are answered as a font that is not there ("Font not found!").
///
/// A parameter type: a name given as a string refers to the caller's characters, and is not
/// kept past the call that took it.
#pragma once

#include "pinewhistle/text/Font.h"

#include <string>

namespace pinewhistle {

class FontManager;

class FontRef {
public:
    /// The font of a handle.
    FontRef(Font font) : handle(font), byHandle(true) {}
    /// The font registered under a name.
    FontRef(const std::string& fontName) : name(&fontName) {}
    /// Null names no font.
    FontRef(const char* fontName) : literal(fontName) {}

    /// The handle, or the handle of the name in fonts (empty when fonts is null or has no font
    /// of that name).
    Font Resolve(const FontManager* fonts) const;
    /// The name, as given or as the handle's font is registered under; empty for the empty
    /// handle.
    std::string Name() const;

private:
    Font handle;
    bool byHandle = false;
    const std::string* name = nullptr;
    const char* literal = nullptr;
};

} // namespace pinewhistle
