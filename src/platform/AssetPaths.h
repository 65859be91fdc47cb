// Where relative asset paths start, for every kind of asset (fonts, pictures, sounds, music, the
// window icon, gamepad mappings). The engine sets the start once its settings are known; the
// registries resolve every path they are given through it, so that no lower layer needs the
// engine to find a file.
#pragma once

#include <string>

namespace pinewhistle {

class AssetPaths {
public:
    // Relative paths start in the folder of the program's own file (SDL_GetBasePath) from now
    // on when true, in the working directory when false (the start before any settings).
    static void StartBesideProgram(bool besideProgram);
    // Whether relative paths start beside the program now.
    static bool IsBesideProgram();
    // The path the asset is opened at: a relative path below the program's folder when that is
    // the start (and the platform can name it), otherwise, and for absolute paths, unchanged.
    static std::string Resolve(const std::string& path);
    // True for "/x", "\\x" and "C:..." forms, which no start changes.
    static bool IsAbsolute(const std::string& path);

private:
    static bool besideProgramFolder;
};

} // namespace pinewhistle
