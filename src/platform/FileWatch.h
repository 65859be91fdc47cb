// Files watched for change by looking at them, a few each frame: the kind, size and modification
// time SDL reports for each path (SDL_GetPathInfo, one stat or GetFileAttributesEx). A change is
// reported once the new look has held still across two looks, so that a file still being written
// is not taken half-written, and many changes between two looks count as one. A file seen
// changing is looked at again in every poll until it holds still, so a change is taken one poll
// after it is noticed, however many files share the round. Polling the same
// way on every system keeps one path for Linux, Windows (and Wine); a look costs about a
// microsecond, so a frame looks at a bounded number of files and a thousand are gone round in
// a few frames.
#pragma once

#include <SDL3/SDL_filesystem.h>

#include <cstddef>
#include <string>
#include <vector>

namespace pinewhistle {

class FileWatch {
public:
    // What one look at a path finds; nothing there (deleted, unreadable folder) is
    // SDL_PATHTYPE_NONE with size and time 0.
    struct Look {
        SDL_PathType type = SDL_PATHTYPE_NONE;
        Uint64 size = 0;
        SDL_Time modified = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };
    static Look At(const std::string& path);

    // Watches these paths from now on, in this order (Poll reports their indices). A path
    // watched before keeps what was known of it, a change under way included; a new one is
    // known as it is now.
    void Watch(const std::vector<std::string>& paths);
    // Looks again at the paths seen changing, then at the next count paths in turn (each at
    // most once a call), and appends to changed the index of each whose look differs from the
    // one known and is the same as at its look before: that look is then the one known.
    void Poll(std::size_t count, std::vector<std::size_t>& changed);
    std::size_t Size() const { return entries.size(); }

private:
    void LookAgain(std::size_t index, std::vector<std::size_t>& changed);

    struct Entry {
        std::string path;
        Look known;
        // What the last look found, when it differed from known.
        Look seen;
        bool changing = false;
    };

    std::vector<Entry> entries;
    // The indices of the entries seen changing, looked at in every poll.
    std::vector<std::size_t> changing;
    // The index the next Poll starts at.
    std::size_t next = 0;
};

} // namespace pinewhistle
