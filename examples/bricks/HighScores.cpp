// HighScores: the score file (a versioned text with a hash of its lines), written through the
// engine's save data, read with every line checked.
#include "HighScores.h"

#include <pinewhistle/core/Utf8.h>

#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Keeps the table sorted from highest to lowest score and turns it into text and back. Save writes
// a header, one line per entry and an end line with the count and hash of all before it; Load
// accepts the file only if Parse finds each of these in order. Add keeps the order and limits that
// Parse checks and that Qualifies relies on when it looks at the last entry.
constexpr const char* kHeader = "bricks-scores 1";
constexpr std::size_t kMaxNameBytes = 64;
constexpr int kMaxScore = 1000000000;

Uint32 Fnv1a(const std::string& bytes)
{
    Uint32 hash = 2166136261u;
    for (const char byte : bytes) {
        // Without the cast, a byte above 127 could be sign-extended where char is signed and
        // change the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

std::string EndLine(const std::string& body, std::size_t count)
{
    char end[48];
    std::snprintf(end, sizeof end, "end %zu %08x", count, static_cast<unsigned>(Fnv1a(body)));
    return end;
}

// Names are written as hex so that spaces or line breaks in them can't split an entry: "A b"
// becomes 412062.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (const char byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(byte));
        hex += pair;
    }
    return hex;
}

bool FromHex(const std::string& hex, std::string& bytes)
{
    // With length and digits checked here, std::stoi below can't throw. Capitals are refused,
    // since Hex writes none.
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxNameBytes ||
        hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return true;
}

// The entries of a file's text; false when anything in it is not as Save writes it.
bool Parse(const std::string& text, std::vector<ScoreEntry>& entries)
{
    // No entry line can contain "end ", as it holds just digits, a space and hex, so the last
    // match is the end line.
    const std::size_t endAt = text.rfind("end ");
    if (text.rfind(std::string(kHeader) + "\n", 0) != 0 || endAt == std::string::npos) {
        return false;
    }
    const std::string body = text.substr(0, endAt);
    std::istringstream lines(body.substr(std::string(kHeader).size() + 1));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        ScoreEntry entry;
        std::string hex;
        std::string extra;
        // Refuses a third word, a score out of range, a bad name, one entry too many or a score
        // higher than the one before; equal scores may follow each other.
        if (!(words >> entry.score >> hex) || (words >> extra) || entry.score < 0 ||
            entry.score > kMaxScore || !FromHex(hex, entry.name) ||
            entries.size() == HighScores::kMaxEntries ||
            (!entries.empty() && entries.back().score < entry.score)) {
            return false;
        }
        entries.push_back(entry);
    }
    // Rebuilding the end line and comparing it whole checks count and hash together, and refuses
    // anything after the final line break.
    return text.substr(endAt) == EndLine(body, entries.size()) + "\n";
}

} // namespace

pinewhistle::SaveResult HighScores::Load(const pinewhistle::SaveData& save)
{
    entries.clear();
    // Parse adds entries as it goes and may fail halfway, so they are collected here and taken
    // over only on success; otherwise the table stays empty.
    std::vector<ScoreEntry> read;
    pinewhistle::SaveResult loaded =
        save.Read(kFileName, [&read](std::span<const unsigned char> bytes) {
            return Parse(std::string(bytes.begin(), bytes.end()), read);
        });
    if (loaded.Ok()) {
        entries = std::move(read);
    }
    return loaded;
}

pinewhistle::SaveResult HighScores::Save(const pinewhistle::SaveData& save) const
{
    std::ostringstream body;
    body << kHeader << '\n';
    for (const ScoreEntry& entry : entries) {
        body << entry.score << ' ' << Hex(entry.name) << '\n';
    }
    return save.WriteText(kFileName, body.str() + EndLine(body.str(), entries.size()) + "\n");
}

bool HighScores::Saveable(const pinewhistle::SaveResult& loaded)
{
    using pinewhistle::SaveStatus;
    // Any other status means the table is empty only because reading failed, and saving it could
    // replace good scores.
    return loaded.Ok() || loaded.status == SaveStatus::Missing ||
           loaded.status == SaveStatus::Damaged;
}

bool HighScores::Qualifies(int score) const
{
    // Once the table is full, a score equal to the lowest doesn't get in.
    return score > 0 && (entries.size() < kMaxEntries || score > entries.back().score);
}

void HighScores::Add(const std::string& name, int score)
{
    // The first strictly lower entry, so a tie goes behind earlier ones: 30 added to 50, 30, 10
    // lands just before the 10.
    const auto below =
        std::find_if(entries.begin(), entries.end(),
                     [score](const ScoreEntry& entry) { return entry.score < score; });
    // Cut between characters, so that a long name never ends in half of one.
    entries.insert(
        below,
        ScoreEntry{name.substr(0, pinewhistle::Utf8::CutToBytes(name, kMaxNameBytes)), score});
    // A score too low for a full table was inserted last, so it is the one dropped here.
    if (entries.size() > kMaxEntries) {
        entries.pop_back();
    }
}
