// AssetEdit: a file written whole, its modification time moved past the one it had.
#include "pinewhistle/testing/AssetEdit.h"

#include "platform/Utf8Path.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pinewhistle {

// Overwrites a file and makes sure its modification time ends at least one second past the old
// one, so that a watcher comparing times sees the change even when both writes fall within one
// clock tick.
bool AssetEdit::Replace(const std::string& path, std::span<const unsigned char> bytes,
                        std::string& problem)
{
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    std::optional<std::filesystem::file_time_type> before;
    if (std::filesystem::exists(file, error)) {
        before = std::filesystem::last_write_time(file, error);
    }
    {
        // The inner scope closes the stream before the time is set; a write at closing could
        // otherwise change it again.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            problem = path + ": could not be written";
            return false;
        }
    }
    if (before && !error) {
        const auto atLeast = *before + std::chrono::seconds(1);
        // A failed query also returns a very early time, hence the second test of error.
        if (std::filesystem::last_write_time(file, error) < atLeast && !error) {
            std::filesystem::last_write_time(file, atLeast, error);
        }
    }
    if (error) {
        problem = path + ": its modification time could not be set (" + error.message() + ")";
        return false;
    }
    return true;
}

} // namespace pinewhistle
