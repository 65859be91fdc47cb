// ReadRegularFile: std::filesystem for the kind and size of the file, one istream read.
#include "platform/RegularFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace pinewhistle {

bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes,
                     std::vector<std::uint8_t>& bytes, std::string& reason)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        reason = "no regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        reason = "size unknown (" + error.message() + ")";
        return false;
    }
    if (size >= maxBytes) {
        reason = std::to_string(maxBytes >> 20) + " MiB or larger";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = "cannot be opened";
        return false;
    }
    std::vector<std::uint8_t> content(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size));
    // A file that shrank since its size was asked reads short; istream::read reports that in
    // the stream's state, never by throwing.
    if (!file || static_cast<std::uintmax_t>(file.gcount()) != size) {
        reason = "read failed";
        return false;
    }
    bytes = std::move(content);
    return true;
}

} // namespace pinewhistle
