// GetWorkingDirectory: the one place that knows which C runtime function names the working
// directory on which system, and how it becomes UTF-8.
#include "platform/WorkingDirectory.h"

#if defined(_WIN32)
#include <direct.h>
#include <windows.h>

#include <vector>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>

namespace pinewhistle {

char* GetWorkingDirectory(char* buffer, std::size_t size)
{
#if defined(_WIN32)
    // The wide form, turned into UTF-8: the narrow _getcwd gives the ANSI code page, in which a
    // folder named in another script comes out as question marks. _wgetcwd takes an int size; the
    // engine's buffers are far below INT_MAX. For a path longer than MAX_PATH it fails without
    // setting errno, and a path longer than the buffer is what that is: it gets the ERANGE that
    // getcwd gives, as does a UTF-8 form longer than the buffer.
    const int capacity = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    std::vector<wchar_t> wide(static_cast<std::size_t>(capacity));
    errno = 0;
    if (_wgetcwd(wide.data(), capacity) == nullptr) {
        if (errno == 0) {
            errno = ERANGE;
        }
        return nullptr;
    }
    if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, buffer, capacity, nullptr, nullptr) == 0) {
        errno = ERANGE;
        return nullptr;
    }
    return buffer;
#else
    return getcwd(buffer, size);
#endif
}

} // namespace pinewhistle
