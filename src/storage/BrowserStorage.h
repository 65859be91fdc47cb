// The browser's side of save data: IndexedDB's copy of the preferences folders, mounted and read
// before the game starts by save-data.js (which the engine's web link options add). Elsewhere
// the folders are on the disk itself and both calls do nothing.
#pragma once

#include <string>

namespace pinewhistle {

class BrowserStorage {
public:
    // Why the stored folders could not be read when the page started; empty when they were (and
    // always outside the browser).
    static std::string Problem();
    // Sends what changed in the page's copy to IndexedDB, in one transaction, so that the stored
    // copy is the old one or the new one. A failure comes later, as one line on the console.
    static void Persist();
};

} // namespace pinewhistle
