// Things a save file's name can hold that cannot be read, each made for real at a path, so that
// save data is seen to refuse them (before opening, where opening would block or never end) and
// never to take them as empty or replace them. The rows fail as root too: a permission row is
// made only for other users, and a loop of links stands in for it as root.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct UnreadableFile {
    const char* name;
    // Makes the thing at path; what it answers is kept until the row is done (on Windows, the
    // handle that holds the file locked).
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> make;
};

// What kind of thing the path holds and, for a regular file, its size: unchanged when nothing
// replaced it (a saved table is a few dozen bytes, none of the rows' files are).
std::string Fingerprint(const std::filesystem::path& path);

// The rows this system and user can make: a folder, a sparse 2 GiB file (past any save's limit)
// everywhere; on POSIX a FIFO, a link to /dev/zero, a loop of links and, unless root, a file
// without read permission; on Windows a file another handle holds without sharing.
std::vector<UnreadableFile> UnreadableFiles();
