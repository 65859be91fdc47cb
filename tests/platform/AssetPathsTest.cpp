// Where relative asset paths start: the working directory until start-up says otherwise, the
// program's own folder when it does; absolute paths are never changed.
#include "platform/AssetPaths.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

using pinewhistle::AssetPaths;

TEST(AssetPaths, RelativePathsStartWhereTheSettingsSay)
{
    const std::string base = SDL_GetBasePath();
    struct Case {
        const char* path;
        bool besideProgram;
        std::string resolved;
    };
    const Case cases[] = {
        {"Assets/a.png", false, "Assets/a.png"},
        {"Assets/a.png", true, base + "Assets/a.png"},
        {"/srv/a.png", true, "/srv/a.png"},
        {"\\\\server\\a.png", true, "\\\\server\\a.png"},
        {"C:/Games/a.png", true, "C:/Games/a.png"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.besideProgram ? " beside the program" : ""));
        AssetPaths::StartBesideProgram(c.besideProgram);
        EXPECT_EQ(AssetPaths::Resolve(c.path), c.resolved);
    }
    AssetPaths::StartBesideProgram(false);
}
