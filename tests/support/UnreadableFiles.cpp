// UnreadableFiles: mkfifo, symlink, chmod and a sparse resize on POSIX; CreateFileW without
// sharing on Windows.
#include "UnreadableFiles.h"

#include <fstream>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// Makes path contents that defeat reading, one recipe per row, and describes what a path holds so
// that a test can compare before and after. UnreadableFiles only builds the table; nothing touches
// the disk until a row's make is called with a path.
std::string Fingerprint(const fs::path& path)
{
    // The link itself is examined, not its target, so a loop of links yields a type instead of an
    // error.
    const fs::file_status status = fs::symlink_status(path);
    std::string print = std::to_string(static_cast<int>(status.type()));
    // Only a regular file gets a size: one holding "denied" prints its type number, a space and 6.
    if (status.type() == fs::file_type::regular) {
        print += ' ';
        print += std::to_string(fs::file_size(path));
    }
    return print;
}

std::vector<UnreadableFile> UnreadableFiles()
{
    std::vector<UnreadableFile> rows{
        {"a folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             // With a file inside, the folder cannot be taken away by a plain remove.
             std::ofstream(path / "inside") << "kept";
             return std::shared_ptr<void>();
         }},
        {"a sparse 2 GiB file",
         [](const fs::path& path) {
             std::ofstream(path, std::ios::binary) << "x";
             // Grows the one-byte file to 2 << 30 = 2147483648 bytes, one past the largest signed
             // 32-bit value.
             fs::resize_file(path, std::uintmax_t{2} << 30);
             return std::shared_ptr<void>();
         }},
    };
#if defined(_WIN32)
    rows.push_back({"a file held without sharing", [](const fs::path& path) {
                        std::ofstream(path, std::ios::binary) << "locked";
                        // A share mode of 0 makes other opens fail while this handle is open.
                        HANDLE handle = CreateFileW(path.wstring().c_str(), GENERIC_READ, 0,
                                                    nullptr, OPEN_EXISTING, 0, nullptr);
                        // The lock lasts as long as the returned pointer: its deleter closes the
                        // handle.
                        return std::shared_ptr<void>(handle, [](HANDLE h) { CloseHandle(h); });
                    }});
#else
    rows.push_back({"a FIFO", [](const fs::path& path) {
                        mkfifo(path.c_str(), 0600);
                        return std::shared_ptr<void>();
                    }});
    rows.push_back({"a link to /dev/zero", [](const fs::path& path) {
                        fs::create_symlink("/dev/zero", path);
                        return std::shared_ptr<void>();
                    }});
    rows.push_back({"a loop of links", [](const fs::path& path) {
                        // The target is the link's own name, resolved in its own folder, so
                        // following it leads back to itself.
                        fs::create_symlink(path.filename(), path);
                        return std::shared_ptr<void>();
                    }});
    // Root reads a file whatever its permission bits say.
    if (geteuid() != 0) {
        rows.push_back({"no read permission", [](const fs::path& path) {
                            std::ofstream(path, std::ios::binary) << "denied";
                            chmod(path.c_str(), 0);
                            return std::shared_ptr<void>();
                        }});
    }
#endif
    return rows;
}
