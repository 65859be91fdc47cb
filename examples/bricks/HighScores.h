// HighScores: the ten best scores with the players' names, kept in the game's save data as
// scores.txt, a versioned text with a hash of its lines. The engine writes it atomically and
// durably, so a crash, a kill or a power cut mid-write never loses the table; a file that is
// damaged or edited by hand is refused, kept aside by the engine, and the table starts empty; a
// file that cannot be read is never taken as empty or written over.
#pragma once

#include <pinewhistle/storage/SaveData.h>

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
    // The table's name in the save folder.
    static constexpr const char* kFileName = "scores.txt";

    // Reads the table from the save folder; the table is empty unless the answer is Ok. Missing:
    // a first start. Damaged: the engine kept the file aside (scores.txt.damaged, ...). Any other
    // answer (Unreadable, Refused) means the table must not be saved: the file is still there.
    pinewhistle::SaveResult Load(const pinewhistle::SaveData& save);
    // Writes the table to the save folder (see SaveData::Write); the old file stays unless Ok.
    pinewhistle::SaveResult Save(const pinewhistle::SaveData& save) const;
    // Whether a Load's answer leaves the file free to be saved over.
    static bool Saveable(const pinewhistle::SaveResult& loaded);

    // Whether a score would enter the table.
    bool Qualifies(int score) const;
    // Enters a score in order (an equal score goes below those already there); the table keeps
    // its best kMaxEntries.
    void Add(const std::string& name, int score);
    const std::vector<ScoreEntry>& Entries() const { return entries; }

private:
    std::vector<ScoreEntry> entries;
};
