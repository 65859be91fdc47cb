// GetWorkingDirectory: the one place that knows which C runtime function names the working
// directory on which system.
#include "platform/WorkingDirectory.h"

#if defined(_WIN32)
#include <direct.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>

namespace pinewhistle {

char* GetWorkingDirectory(char* buffer, std::size_t size)
{
#if defined(_WIN32)
    // _getcwd takes an int size; the engine's buffers are far below INT_MAX. For a path longer
    // than MAX_PATH it fails without setting errno, and a path longer than the buffer is what
    // that is: it gets the ERANGE that getcwd gives.
    errno = 0;
    char* result = _getcwd(buffer, size > INT_MAX ? INT_MAX : static_cast<int>(size));
    if (result == nullptr && errno == 0) {
        errno = ERANGE;
    }
    return result;
#else
    return getcwd(buffer, size);
#endif
}

} // namespace pinewhistle
