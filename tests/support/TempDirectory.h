// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes a file below the directory, creating its folders.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    // Copies a file below the directory, creating its folders.
    std::filesystem::path Copy(const std::filesystem::path& from,
                               const std::string& relative) const;

private:
    std::filesystem::path path;
};
