// FontManager: reads font files, hands them to stb_truetype and reports the working directory.
#include "pinewhistle/systems/text/FontManager.h"

#include "systems/text/FontValidator.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace pinewhistle {

namespace {

constexpr std::size_t kCwdBufferSize = 1024;

// The working directory as the OS reports it into a 1024-character buffer, or a readable note
// of why it could not be obtained (a longer path, or a directory that no longer exists).
std::string CurrentWorkingDirectory()
{
    char cwd[kCwdBufferSize];
    if (getcwd(cwd, kCwdBufferSize) == nullptr) {
        return std::string("(unavailable: ") + std::strerror(errno) + ")";
    }
    return cwd;
}

} // namespace

bool FontManager::LoadFont(const std::string& name, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "Font file not found at path: " << path << "\n";
        return false;
    }
    std::vector<unsigned char> buffer{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};

    stbtt_fontinfo font;
    // stb_truetype trusts every offset in the file: a damaged one is refused before it reads.
    if (buffer.empty() || !FontValidator::IsSafe(buffer) ||
        stbtt_InitFont(&font, buffer.data(), 0) == 0) {
        return false;
    }
    // Moving the vector keeps its storage, so the record initialised above stays valid.
    fontBuffers[name] = std::move(buffer);
    fonts[name] = font;

    std::cout << "Current working directory: " << CurrentWorkingDirectory() << "\n";
    return true;
}

const stbtt_fontinfo* FontManager::GetFont(const std::string& name) const
{
    const auto entry = fonts.find(name);
    return entry == fonts.end() ? nullptr : &entry->second;
}

} // namespace pinewhistle
