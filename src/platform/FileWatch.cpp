// FileWatch: round-robin looks at the watched paths, a change reported once it holds still.
#include "platform/FileWatch.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace pinewhistle {

// Keeps a last known look for each watched path and compares it with fresh ones. Poll first
// revisits the entries under change, then goes round the rest from next, and LookAgain decides
// whether an entry is settled, still changing or to be reported. Watch rebuilds the list and the
// indices that point into it.
FileWatch::Look FileWatch::At(const std::string& path)
{
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path.c_str(), &info)) {
        return {};
    }
    return {info.type, info.size, info.modify_time};
}

void FileWatch::Watch(const std::vector<std::string>& paths)
{
    std::unordered_map<std::string, Entry> before;
    for (Entry& entry : entries) {
        std::string path = entry.path;
        before.emplace(std::move(path), std::move(entry));
    }
    entries.clear();
    entries.reserve(paths.size());
    changing.clear();
    for (const std::string& path : paths) {
        const auto kept = before.find(path);
        entries.push_back(kept != before.end() ? kept->second : Entry{path, At(path), {}, false});
        if (entries.back().changing) {
            changing.push_back(entries.size() - 1);
        }
    }
    // The old position could lie past the end of a shorter list.
    next = 0;
}

void FileWatch::Poll(std::size_t count, std::vector<std::size_t>& changed)
{
    // Taken out first: LookAgain puts back those still changing, and the round adds new ones.
    std::vector<std::size_t> again;
    again.swap(changing);
    for (const std::size_t index : again) {
        LookAgain(index, changed);
    }
    for (std::size_t looked = 0; looked < std::min(count, entries.size()); ++looked) {
        const std::size_t index = next;
        next = (next + 1) % entries.size();
        // A second look in the same call would find the file unchanged at once and report it too
        // early.
        if (std::find(again.begin(), again.end(), index) == again.end()) {
            LookAgain(index, changed);
        }
    }
}

void FileWatch::LookAgain(std::size_t index, std::vector<std::size_t>& changed)
{
    Entry& entry = entries[index];
    const Look now = At(entry.path);
    // A file back at its known look is dropped unreported. Otherwise, with size 10 known, looks of
    // 20, 30, 30 report once, at the third.
    if (now == entry.known) {
        entry.changing = false;
    } else if (entry.changing && now == entry.seen) {
        entry.known = now;
        entry.changing = false;
        changed.push_back(index);
    } else {
        entry.seen = now;
        entry.changing = true;
        changing.push_back(index);
    }
}

} // namespace pinewhistle
