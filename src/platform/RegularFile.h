// A file read whole through SDL (UTF-8 paths on every system), when it is a regular file below
// a size limit: a directory, a FIFO or a device is never opened (opening a FIFO blocks, and a
// device can read without end). The bytes are read once, into the buffer handed back, and no
// more of them than the file held when it was looked at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

// Why a file was not read, for a caller whose own words differ by case.
enum class ReadFailure {
    NotOpened,  // no regular file there (nothing, a folder, a FIFO, a device), or one that could
                // not be opened (no permission to read it)
    TooLarge,   // limit bytes or more: opened, never read
    ReadFailed, // opened, but a read failed
};

// Reads the file at path into bytes; on failure reason says why in a few words, failure (when
// given) which case it was, and bytes is unchanged.
[[nodiscard]] bool ReadRegularFile(const std::string& path, std::uintmax_t limit,
                                   std::vector<unsigned char>& bytes, std::string& reason,
                                   ReadFailure* failure = nullptr);

} // namespace pinewhistle
