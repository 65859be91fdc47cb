/// @class pinewhistle::AssetEdit
/// Asset files changed on disk as an editor saving them would, for tests of the engine's asset
/// reload (EngineSettings::reloadAssets): write a picture, a font or a sound, step the game,
/// and see the new asset.
///
/// The reload notices a file by its size and modification time. A file system keeps that time
/// to its clock's tick (a few milliseconds on Linux, more elsewhere), and a test writes faster
/// than that: two writes of one size within a tick look the same. Replace therefore moves the
/// file's time on to at least a second past the one it had, as a save made a second later
/// would.
#pragma once

#include <span>
#include <string>

namespace pinewhistle {

class AssetEdit {
public:
    /// Writes bytes as the whole file at path (UTF-8), made if it is not there, with a
    /// modification time at least a second past the one it had before (a new file's as the
    /// system set it). False with one line in problem when the file cannot be written or its time
    /// set.
    [[nodiscard]] static bool Replace(const std::string& path, std::span<const unsigned char> bytes,
                                      std::string& problem);
};

} // namespace pinewhistle
