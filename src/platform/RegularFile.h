// A file read whole the careful way: only a regular file (a directory, a FIFO or a device is
// never opened: opening a FIFO blocks, and a device can read without end), its size known
// before it is read and kept under a limit, then one read of exactly that size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

// Fills bytes with the file's content and answers true, or answers false with the reason in one
// short English phrase ("no regular file", "256 MiB or larger", ...), bytes untouched. No
// exception escapes, allocation failure aside.
bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes,
                     std::vector<std::uint8_t>& bytes, std::string& reason);

} // namespace pinewhistle
