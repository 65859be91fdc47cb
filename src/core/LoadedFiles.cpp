// LoadedFiles: the name-to-file table, with a change number drawn from one process-wide count.
#include "pinewhistle/core/LoadedFiles.h"

#include <atomic>

namespace pinewhistle {

void LoadedFiles::Loaded(const std::string& name, const std::string& path)
{
    auto [entry, added] = paths.try_emplace(name, path);
    if (added || entry->second != path) {
        entry->second = path;
        Changed();
    }
}

void LoadedFiles::Forget(const std::string& name)
{
    if (paths.erase(name) > 0) {
        Changed();
    }
}

void LoadedFiles::Clear()
{
    if (!paths.empty()) {
        paths.clear();
        Changed();
    }
}

// One count for every table: a registry made anew where an old one stood never repeats the
// number a watcher last saw there.
void LoadedFiles::Changed()
{
    static std::atomic<std::uint64_t> lastChange{0};
    change = ++lastChange;
}

} // namespace pinewhistle
