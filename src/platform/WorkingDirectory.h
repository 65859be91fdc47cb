// The process's working directory from the C runtime, in UTF-8: POSIX getcwd, or on Windows,
// whose C runtime has no getcwd of that name, _wgetcwd from <direct.h> converted to UTF-8.
#pragma once

#include <cstddef>

namespace pinewhistle {

// Writes the working directory in UTF-8 into buffer as getcwd does and returns buffer; nullptr
// with errno set when it does not fit in size bytes or cannot be obtained.
char* GetWorkingDirectory(char* buffer, std::size_t size);

} // namespace pinewhistle
