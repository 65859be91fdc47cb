// The file operations save data is built on, for one system each (DurableFilePosix.cpp,
// DurableFileWindows.cpp): what a path names, looked at without opening it; a regular file read
// whole without ever blocking on it; a file replaced in one step and on the disk before the call
// returns; a file renamed only where nothing is in the way. Paths are UTF-8 on every system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pinewhistle {

// What a path names.
enum class PathKind {
    Missing,  // nothing: no file, no folder, no link (a link to nothing counts as nothing)
    File,     // a regular file (through links)
    NotAFile, // a folder, a FIFO, a device, a socket
    Unknown,  // could not be looked at (a loop of links, a folder that may not be searched)
};

struct PathInfo {
    PathKind kind = PathKind::Unknown;
    std::uint64_t size = 0;
    // NotAFile and Unknown: what is there, or why it could not be looked at, in a few words.
    std::string reason;
};

// What the path names, without opening it.
PathInfo LookAt(const std::string& path);

// Whether the regular file at path can be opened for reading (opened without blocking and
// closed again); reason says why not.
[[nodiscard]] bool CanOpenToRead(const std::string& path, std::string& reason);

// Reads the regular file at path whole, when it holds at most limit bytes. The file is opened
// without blocking and looked at again through its handle, so that a FIFO or device put in its
// place after LookAt is refused instead of read. On failure, reason says why in a few words and
// bytes is unchanged.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::uint64_t limit,
                                 std::vector<unsigned char>& bytes, std::string& reason);

// Writes bytes to temporary (created or emptied), flushes it to the disk and renames it over
// path in one step, then (on POSIX) makes the folder's entry durable too. A failure at any point
// leaves path as it was and removes temporary; reason says why.
[[nodiscard]] bool ReplaceDurably(const std::string& path, const std::string& temporary,
                                  std::span<const unsigned char> bytes, std::string& reason);

// Renames from to to, refused where to already names something; durable as ReplaceDurably.
[[nodiscard]] bool RenameDurably(const std::string& from, const std::string& to,
                                 std::string& reason);

} // namespace pinewhistle
