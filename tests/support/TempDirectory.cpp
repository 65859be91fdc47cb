// TempDirectory: mkdtemp on creation, remove_all on destruction.
#include "TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDirectory::TempDirectory()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pinewhistle-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path = pattern;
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
