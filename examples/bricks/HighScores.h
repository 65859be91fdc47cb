// HighScores: the ten best scores with the players' names, kept in a file of their own. Saved
// to a temporary file and renamed over the old one, so a crash or power cut mid-write never
// loses the table; a file that is damaged or edited by hand is refused with one line, kept
// aside beside it, and the table starts empty.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ScoreEntry {
    std::string name; // UTF-8
    int score = 0;
    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

class HighScores {
public:
    static constexpr std::size_t kMaxEntries = 10;

    // The table's file in the user's preferences folder (SDL_GetPrefPath); empty when SDL has none.
    static std::string DefaultPath();

    // Reads the table at path. A missing file is an empty table. A damaged one is moved aside
    // (to path + ".damaged", or ".damaged-2" and on when that is taken) and leaves the table
    // empty: false with one line in problem.
    bool Load(const std::string& path, std::string& problem);
    // Writes path + ".tmp" and renames it over path. False with one line; the old file stays.
    // In the browser the folder then goes back to IndexedDB (browser-storage.js).
    bool Save(const std::string& path, std::string& problem) const;

    // Whether a score would enter the table.
    bool Qualifies(int score) const;
    // Enters a score in order (an equal score goes below those already there); the table keeps
    // its best kMaxEntries.
    void Add(const std::string& name, int score);
    const std::vector<ScoreEntry>& Entries() const { return entries; }

private:
    std::vector<ScoreEntry> entries;
};
