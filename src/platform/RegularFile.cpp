// ReadRegularFile: SDL_GetPathInfo to learn what the path names, then the bytes read straight
// into the caller's buffer, so that a file near the limit is held once, not twice.
#include "platform/RegularFile.h"

#include <SDL3/SDL.h>

#include <memory>
#include <utility>

namespace pinewhistle {

namespace {

bool Refuse(ReadFailure why, std::string words, std::string& reason, ReadFailure* failure)
{
    reason = std::move(words);
    if (failure != nullptr) {
        *failure = why;
    }
    return false;
}

} // namespace

// Opened before its size is compared, so that a file that cannot be opened is said to be so
// whatever its size, as the program's font line has it.
bool ReadRegularFile(const std::string& path, std::uintmax_t limit,
                     std::vector<unsigned char>& bytes, std::string& reason, ReadFailure* failure)
{
    SDL_PathInfo info{};
    if (!SDL_GetPathInfo(path.c_str(), &info) || info.type != SDL_PATHTYPE_FILE) {
        return Refuse(ReadFailure::NotOpened, "no regular file there", reason, failure);
    }
    const std::unique_ptr<SDL_IOStream, decltype(&SDL_CloseIO)> file(
        SDL_IOFromFile(path.c_str(), "rb"), SDL_CloseIO);
    if (file == nullptr) {
        return Refuse(ReadFailure::NotOpened,
                      std::string("could not be read (") + SDL_GetError() + ")", reason, failure);
    }
    if (info.size >= limit) {
        return Refuse(ReadFailure::TooLarge,
                      "the file is too large (" + std::to_string(limit >> 20) + " MiB or more)",
                      reason, failure);
    }
    // What was looked at is what is read: a file that grows meanwhile is read no further, so
    // that the limit holds whatever the path names by now.
    std::vector<unsigned char> read(static_cast<std::size_t>(info.size));
    std::size_t filled = 0;
    while (filled < read.size()) {
        const std::size_t got = SDL_ReadIO(file.get(), read.data() + filled, read.size() - filled);
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (SDL_GetIOStatus(file.get()) == SDL_IO_STATUS_ERROR) {
        return Refuse(ReadFailure::ReadFailed,
                      std::string("could not be read (") + SDL_GetError() + ")", reason, failure);
    }
    read.resize(filled);
    bytes = std::move(read);
    return true;
}

} // namespace pinewhistle
