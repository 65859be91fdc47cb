// AssetPaths: the start of relative asset paths, kept here so that every registry follows it.
#include "platform/AssetPaths.h"

#include <SDL3/SDL.h>

namespace pinewhistle {

bool AssetPaths::besideProgramFolder = false;

void AssetPaths::StartBesideProgram(bool besideProgram)
{
    besideProgramFolder = besideProgram;
}

bool AssetPaths::IsBesideProgram()
{
    return besideProgramFolder;
}

std::string AssetPaths::Resolve(const std::string& path)
{
    if (!besideProgramFolder || path.empty() || IsAbsolute(path)) {
        return path;
    }
    // SDL's base path ends in the separator; it is null where the platform has none to give.
    const char* base = SDL_GetBasePath();
    return base == nullptr ? path : std::string(base) + path;
}

bool AssetPaths::IsAbsolute(const std::string& path)
{
    const bool rooted = !path.empty() && (path[0] == '/' || path[0] == '\\');
    const bool drive = path.size() >= 2 && path[1] == ':';
    return rooted || drive;
}

} // namespace pinewhistle
