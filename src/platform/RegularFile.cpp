// ReadRegularFile: SDL_GetPathInfo to learn what the path names, then SDL_LoadFile.
#include "platform/RegularFile.h"

#include <SDL3/SDL.h>

#include <memory>

namespace pinewhistle {

bool ReadRegularFile(const std::string& path, std::uintmax_t limit,
                     std::vector<unsigned char>& bytes, std::string& reason)
{
    SDL_PathInfo info{};
    if (!SDL_GetPathInfo(path.c_str(), &info) || info.type != SDL_PATHTYPE_FILE) {
        reason = "no regular file there";
        return false;
    }
    if (info.size >= limit) {
        reason = "the file is too large (" + std::to_string(limit >> 20) + " MiB or more)";
        return false;
    }
    std::size_t size = 0;
    const std::unique_ptr<void, decltype(&SDL_free)> data(SDL_LoadFile(path.c_str(), &size),
                                                          SDL_free);
    // The size is asked again: the file may have grown since it was looked at.
    if (data == nullptr || size >= limit) {
        reason = data == nullptr ? std::string("could not be read (") + SDL_GetError() + ")"
                                 : "the file is too large";
        return false;
    }
    const auto* begin = static_cast<const unsigned char*>(data.get());
    bytes.assign(begin, begin + size);
    return true;
}

} // namespace pinewhistle
