// HighScores: the score file (a versioned text with a hash of its lines), written whole and
// renamed into place, read with every line checked.
#include "HighScores.h"

#include <pinewhistle/core/Utf8.h>

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_stdinc.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef __EMSCRIPTEN__
// In the browser the preferences folder is IndexedDB's copy, mounted and read before main by
// browser-storage.js: what changed in it goes back to IndexedDB, in one transaction, so the stored
// table is the old one or the new one. A failure comes later than the save, as one line.
EM_JS(void, KeepInBrowser, (), {
    FS.syncfs(
        false, function(error) {
            if (error) {
                err("Scores not written to the browser's storage: " + error);
            }
        });
});
#else
// Elsewhere the preferences folder is on the disk itself.
static void KeepInBrowser() {}
#endif

namespace {

constexpr const char* kHeader = "bricks-scores 1";
constexpr std::size_t kMaxNameBytes = 64;
constexpr int kMaxScore = 1000000000;

std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

Uint32 Fnv1a(const std::string& bytes)
{
    Uint32 hash = 2166136261u;
    for (const char byte : bytes) {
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
        if (!(words >> entry.score >> hex) || (words >> extra) || entry.score < 0 ||
            entry.score > kMaxScore || !FromHex(hex, entry.name) ||
            entries.size() == HighScores::kMaxEntries ||
            (!entries.empty() && entries.back().score < entry.score)) {
            return false;
        }
        entries.push_back(entry);
    }
    return text.substr(endAt) == EndLine(body, entries.size()) + "\n";
}

// Where a damaged file goes: beside it, under a name not taken yet.
std::filesystem::path AsidePath(const std::filesystem::path& file)
{
    std::filesystem::path aside = file;
    aside += ".damaged";
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    return aside;
}

} // namespace

std::string HighScores::DefaultPath()
{
    char* folder = SDL_GetPrefPath("Pinewhistle", "Bricks");
    if (folder == nullptr) {
        return {};
    }
    std::string path = std::string(folder) + "scores.txt";
    SDL_free(folder);
    return path;
}

bool HighScores::Load(const std::string& path, std::string& problem)
{
    entries.clear();
    const std::filesystem::path file = PathOf(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return true;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::vector<ScoreEntry> read;
    if (Parse(text, read)) {
        entries = std::move(read);
        return true;
    }
    const std::filesystem::path aside = AsidePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (!error) {
        KeepInBrowser();
    }
    const std::u8string asideText = aside.u8string();
    problem = error ? "Score file " + path +
                          " is damaged and could not be moved aside; starting "
                          "with an empty table"
                    : "Score file " + path + " is damaged; kept as " +
                          std::string(asideText.begin(), asideText.end()) +
                          ", starting with an empty table";
    return false;
}

bool HighScores::Save(const std::string& path, std::string& problem) const
{
    std::ostringstream body;
    body << kHeader << '\n';
    for (const ScoreEntry& entry : entries) {
        body << entry.score << ' ' << Hex(entry.name) << '\n';
    }
    const std::string text = body.str() + EndLine(body.str(), entries.size()) + "\n";
    const std::filesystem::path file = PathOf(path);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    std::error_code error;
    if (!out) {
        std::filesystem::remove(temporary, error);
        problem = "Could not write the scores to " + path;
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        problem = "Could not replace " + path + ": " + error.message();
        return false;
    }
    KeepInBrowser();
    return true;
}

bool HighScores::Qualifies(int score) const
{
    return score > 0 && (entries.size() < kMaxEntries || score > entries.back().score);
}

void HighScores::Add(const std::string& name, int score)
{
    const auto below =
        std::find_if(entries.begin(), entries.end(),
                     [score](const ScoreEntry& entry) { return entry.score < score; });
    // Cut between characters, so that a long name never ends in half of one.
    entries.insert(
        below,
        ScoreEntry{name.substr(0, pinewhistle::Utf8::CutToBytes(name, kMaxNameBytes)), score});
    if (entries.size() > kMaxEntries) {
        entries.pop_back();
    }
}
