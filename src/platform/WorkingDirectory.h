// The process's working directory from the C runtime: POSIX getcwd, or _getcwd from <direct.h>
// on Windows, whose C runtime has no getcwd of that name.
#pragma once

#include <cstddef>

namespace pinewhistle {

// Writes the working directory, in the operating system's own form, into buffer as getcwd does
// and returns buffer; nullptr with errno set when it does not fit in size characters or cannot
// be obtained.
char* GetWorkingDirectory(char* buffer, std::size_t size);

} // namespace pinewhistle
