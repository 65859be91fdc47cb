/// @class pinewhistle::LoadedFiles
/// The files a registry's names were read from: each name now loaded from a file, with the path
/// the file was opened at (EngineSettings::assetRoot applied), and a count that moves whenever
/// that changes, so that whoever watches the files (the engine's asset reload) looks at the
/// table again only then. The picture, font and sound registries keep one each and hand it out
/// read-only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace pinewhistle {

class LoadedFiles {
public:
    /// Each name now loaded from a file, with its path. A name loaded from memory, unloaded, or
    /// never loaded is not in it.
    const std::unordered_map<std::string, std::string>& GetPaths() const { return paths; }
    /// A number that changes whenever GetPaths does, never the same for two tables in the
    /// process (a registry made anew starts from a number of its own, or 0 while empty).
    std::uint64_t GetChange() const { return change; }

    /// Notes that name was loaded from the file at path (the registry's call on success).
    void Loaded(const std::string& name, const std::string& path);
    /// Notes that name no longer comes from a file: unloaded, or loaded from memory.
    void Forget(const std::string& name);
    /// Notes that no name comes from a file any more.
    void Clear();

private:
    void Changed();

    std::unordered_map<std::string, std::string> paths;
    std::uint64_t change = 0;
};

} // namespace pinewhistle
