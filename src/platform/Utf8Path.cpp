// PathFromUtf8: MultiByteToWideChar on Windows, the bytes as they are elsewhere.
#include "platform/Utf8Path.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <climits>
#endif

namespace pinewhistle {

std::filesystem::path PathFromUtf8(const std::string& utf8)
{
#if defined(_WIN32)
    // A path is far shorter than INT_MAX bytes; a longer string names no file either way.
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return {};
    }
    const int bytes = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, wide.data(), units);
    return std::filesystem::path(wide);
#else
    return std::filesystem::path(utf8);
#endif
}

} // namespace pinewhistle
