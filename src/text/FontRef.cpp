// FontRef: a handle is its own answer; a name is looked up in the registry the call draws from.
#include "pinewhistle/text/FontRef.h"

#include "pinewhistle/text/FontManager.h"
#include "text/FontRecord.h"

namespace pinewhistle {

Font FontRef::Resolve(const FontManager* fonts) const
{
    if (byHandle) {
        return handle;
    }
    if (fonts == nullptr || (name == nullptr && literal == nullptr)) {
        return Font{};
    }
    return name != nullptr ? fonts->GetFont(*name) : fonts->GetFont(literal);
}

std::string FontRef::Name() const
{
    if (byHandle) {
        const FontRecord* record = FontRecord::Of(handle);
        return record != nullptr ? record->name : std::string();
    }
    if (name != nullptr) {
        return *name;
    }
    return literal != nullptr ? literal : "";
}

} // namespace pinewhistle
