/// @struct pinewhistle::SaveSettings
/// Where the game's save data lives (EngineSettings::save, Engine::GetSaveData, SaveData::Open).
#pragma once

#include <string>

namespace pinewhistle {

struct SaveSettings {
    /// The organisation, as SDL_GetPrefPath takes it: the folder is the user's preferences
    /// folder for it and the application (see SaveData). A plain name as SaveData's files are;
    /// both empty: no save folder.
    std::string organisation{};
    /// The game's name, the second part of the preferences folder; a plain name as well.
    std::string application{};
    /// A folder of the game's own instead (UTF-8, relative to the working directory unless
    /// absolute; made if needed), for a portable install or a test; empty: the preferences
    /// folder.
    std::string folder{};
};

} // namespace pinewhistle
