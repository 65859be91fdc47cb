// GetWorkingDirectory: the one place that knows which C runtime function names the working
// directory on which system, and in which encoding.
#include "platform/WorkingDirectory.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <direct.h>
#include <windows.h>

#include <string>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>

namespace pinewhistle {

#if defined(_WIN32)
namespace {

// The engine's buffers are far below INT_MAX; the Windows functions take int sizes.
int IntSize(std::size_t size)
{
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

} // namespace
#endif

char* GetWorkingDirectory(char* buffer, std::size_t size)
{
#if defined(_WIN32)
    // _getcwd would give the ANSI code page; _wgetcwd's UTF-16 is converted to UTF-8. A path
    // whose UTF-8 fits in size bytes has fewer UTF-16 units than that, so a wide buffer of size
    // units holds every path that can fit. For a path longer than MAX_PATH _wgetcwd fails
    // without setting errno, and a path longer than the buffer is what that is: it gets the
    // ERANGE that getcwd gives, as does a path whose UTF-8 is longer than the buffer.
    if (size == 0) {
        errno = ERANGE;
        return nullptr;
    }
    std::wstring wide(size, L'\0');
    errno = 0;
    if (_wgetcwd(wide.data(), IntSize(size)) == nullptr) {
        if (errno == 0) {
            errno = ERANGE;
        }
        return nullptr;
    }
    if (WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, buffer, IntSize(size), nullptr,
                            nullptr) == 0) {
        errno = ERANGE;
        return nullptr;
    }
    return buffer;
#else
    return getcwd(buffer, size);
#endif
}

} // namespace pinewhistle
