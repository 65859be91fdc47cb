// TempDirectory: mkdtemp on creation (on Windows, a name no other process can be making),
// remove_all on destruction.
#include "TempDirectory.h"

#if defined(_WIN32)
#include <process.h>
#endif

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDirectory::TempDirectory()
{
#if defined(_WIN32)
    // The C runtime there has no mkdtemp. The process id keeps parallel test processes apart and
    // the count the directories of one process; create_directory fails on a name that exists.
    static unsigned made = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = std::filesystem::temp_directory_path() /
               ("pinewhistle-test-" + std::to_string(_getpid()) + "-" + std::to_string(made++));
        if (std::filesystem::create_directory(path)) {
            return;
        }
    }
    throw std::runtime_error("no fresh temporary directory in " +
                             std::filesystem::temp_directory_path().string());
#else
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pinewhistle-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path = pattern;
#endif
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempDirectory::Write(const std::string& relative,
                                           const std::string& bytes) const
{
    const std::filesystem::path target = path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
    return target;
}

std::filesystem::path TempDirectory::Copy(const std::filesystem::path& from,
                                          const std::string& relative) const
{
    const std::filesystem::path target = path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}
