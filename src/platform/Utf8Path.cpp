// PathFromUtf8: a path from the engine's UTF-8 text through the standard library's own UTF-8
// conversion (to UTF-16 on Windows, none elsewhere).
#include "platform/Utf8Path.h"

#include <exception>

namespace pinewhistle {

std::filesystem::path PathFromUtf8(const std::string& utf8)
{
    const std::u8string text(utf8.begin(), utf8.end());
    // The conversion throws on a malformed sequence; the engine answers with a path that is not
    // found instead.
    try {
        return std::filesystem::path(text);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace pinewhistle
