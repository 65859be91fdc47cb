// SaveData: the name rules, the order of each call's checks (name, folder, browser storage,
// what is there, its size) and their lines, over the platform's durable file operations.
#include "pinewhistle/storage/SaveData.h"

#include "pinewhistle/core/Utf8.h"
#include "pinewhistle/storage/SaveSettings.h"
#include "platform/DurableFile.h"
#include "storage/BrowserStorage.h"

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace pinewhistle {

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// The longest run of ".damaged-N" names tried before MoveAside gives up.
constexpr int kMaxAsideNames = 1000;

// A name as a line may show it: control characters and quotes escaped, so that a refused name
// cannot change the terminal it is printed on.
std::string Shown(std::string_view name)
{
    // Bytes of 0x80 and above pass unchanged, so UTF-8 letters stay readable. A newline becomes
    // the four characters \x0a, which with their terminator fit the 8-byte buffer.
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// Windows keeps these names for devices whatever follows the first dot; they are refused on
// every system so that a game's names work on all of them.
bool IsDeviceName(std::string_view name)
{
    // Without a dot, find gives npos and substr takes the whole name. "nul.tar.gz" is cut to
    // "nul", and "con .txt" to "con " and then, its space dropped, to "con".
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    // Upper case makes "Aux" and "aux" match the table. The cast keeps a byte above 0x7F from
    // reaching SDL_toupper as a negative number.
    for (char& c : stem) {
        c = static_cast<char>(SDL_toupper(static_cast<unsigned char>(c)));
    }
    constexpr std::array<std::string_view, 6> kWords{"CON", "PRN",    "AUX",
                                                     "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view word : kWords) {
        if (stem == word) {
            return true;
        }
    }
    // The length is tested first, so stem[3] exists when it is read. "com1.sav" counts as a
    // device; "com" and "com10" do not.
    const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
    return numbered && stem[3] >= '0' && stem[3] <= '9';
}

std::string Bytes(std::uint64_t count)
{
    return std::to_string(count) + " bytes";
}

} // namespace

// Answers the first rule the name breaks, or an empty string when it breaks none. The length rule
// has to come first, since front() and back() below need at least one byte.
std::string SaveData::NameProblem(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameBytes) {
        return "a name is 1 to " + std::to_string(kMaxNameBytes) + " bytes";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != name.npos) {
            return "no folders, separators, control characters or any of : * ? \" < > |";
        }
    }
    if (name.front() == '.') {
        return "a name does not start with a dot (\".\", \"..\" and hidden files)";
    }
    // Windows drops dots and spaces at the end of a name, so "slot." and "slot" would be one file
    // there and two elsewhere.
    if (name.back() == '.' || name.back() == ' ') {
        return "a name does not end in a dot or a space";
    }
    if (!Utf8::IsValid(name)) {
        return "a name is UTF-8";
    }
    if (IsDeviceName(name)) {
        return "a device's name on Windows";
    }
    return {};
}

// A failed call leaves folder empty, even if another folder was open before. held goes too,
// because its names belong to the folder that was open. A browser storage problem still answers
// true: the folder counts as open, and Unusable then turns each call away.
bool SaveData::Open(const SaveSettings& settings)
{
    folder.clear();
    held.clear();
    std::string chosen = settings.folder;
    if (chosen.empty()) {
        // With no folder, organisation or application there is nothing to open, and this is
        // answered without a log line, unlike the failures below.
        if (settings.organisation.empty() && settings.application.empty()) {
            return false;
        }
        char* preferences =
            SDL_GetPrefPath(settings.organisation.c_str(), settings.application.c_str());
        if (preferences == nullptr) {
            SDL_Log("Save folder not available: %s", SDL_GetError());
            return false;
        }
        // SDL hands over the string's memory, so it is copied before it is freed.
        chosen = preferences;
        SDL_free(preferences);
    } else if (!SDL_CreateDirectory(chosen.c_str())) {
        SDL_Log("Save folder %s not available: %s", chosen.c_str(), SDL_GetError());
        return false;
    }
    // Paths are built as folder + name, so the folder must end in a separator: "saves" becomes
    // "saves/", or "saves\" on Windows, where a "/" already at the end is accepted as well.
    if (chosen.back() != '/' && chosen.back() != kSeparator) {
        chosen += kSeparator;
    }
    folder = chosen;
    storageProblem = BrowserStorage::Problem();
    if (!storageProblem.empty()) {
        SDL_Log("Save data not read from the browser's storage: %s; nothing is kept in this visit",
                storageProblem.c_str());
    }
    return true;
}

// Missing is not logged because a save that was never written is an ordinary answer. The line is
// logged before problem is moved into the result.
SaveResult SaveData::Answer(SaveStatus status, std::string problem) const
{
    SaveResult result;
    result.status = status;
    if (status != SaveStatus::Ok && status != SaveStatus::Missing) {
        SDL_Log("%s", problem.c_str());
    }
    result.problem = std::move(problem);
    return result;
}

// True means answer is filled in and the caller must return it as it is. After false, folder +
// name is a path directly inside the open folder, as the name holds no separator.
bool SaveData::Unusable(std::string_view name, SaveResult& answer) const
{
    const std::string problem = NameProblem(name);
    if (!problem.empty()) {
        answer = Answer(SaveStatus::Refused,
                        "Save file name \"" + Shown(name) + "\" refused: " + problem);
        return true;
    }
    if (!IsOpen()) {
        answer = Answer(SaveStatus::Refused,
                        "Save file " + std::string(name) + " refused: no save folder is open");
        return true;
    }
    if (!storageProblem.empty()) {
        // Said once, when the folder was opened; every call is answered the same way, silently.
        answer.status = SaveStatus::Unreadable;
        answer.problem = "Save file " + folder + std::string(name) +
                         " unreadable: the browser's storage could not be read (" + storageProblem +
                         ")";
        return true;
    }
    return false;
}

SaveResult SaveData::Read(std::string_view name) const
{
    SaveResult answer;
    if (Unusable(name, answer)) {
        return answer;
    }
    const std::string path = folder + std::string(name);
    const PathInfo info = LookAt(path);
    if (info.kind == PathKind::Missing) {
        return Answer(SaveStatus::Missing, {});
    }
    // This reason stands when the path is neither missing nor a file. A file of exactly limit
    // bytes is still read; one byte more is refused unread.
    std::string reason = info.reason;
    if (info.kind == PathKind::File && info.size > limit) {
        reason = Bytes(info.size) + ", past the limit of " + Bytes(limit);
    } else if (info.kind == PathKind::File && ReadWholeFile(path, limit, answer.bytes, reason)) {
        answer.status = SaveStatus::Ok;
        return answer;
    }
    // A new result is built here, so whatever a failed read left in answer.bytes does not reach
    // the caller.
    return Answer(SaveStatus::Unreadable, "Save file " + path + " cannot be read (" + reason +
                                              "); it is kept and nothing replaces it");
}

SaveResult SaveData::Read(std::string_view name,
                          const std::function<bool(std::span<const unsigned char>)>& accept) const
{
    // accept runs only on bytes that were read, and must hold a callable then. If it rejects them
    // they are dropped, and the caller gets MoveAside's answer, Damaged when the rename worked.
    SaveResult answer = Read(name);
    if (answer.Ok() && !accept(answer.bytes)) {
        return MoveAside(name);
    }
    return answer;
}

SaveResult SaveData::Write(std::string_view name, std::span<const unsigned char> bytes) const
{
    SaveResult answer;
    if (Unusable(name, answer)) {
        return answer;
    }
    const std::string path = folder + std::string(name);
    if (bytes.size() > limit) {
        return Answer(SaveStatus::Refused, "Save file " + path +
                                               " not written: " + Bytes(bytes.size()) +
                                               ", past the limit of " + Bytes(limit));
    }
    // What cannot be read is never replaced: it may hold the player's data.
    const PathInfo info = LookAt(path);
    std::string reason = info.reason;
    // A held file can often still be opened and would pass the test below, so it needs its own
    // refusal. It lasts until Open clears the list.
    if (std::find(held.begin(), held.end(), name) != held.end()) {
        return Answer(SaveStatus::Refused, "Save file " + path +
                                               " not written: it is damaged, could not be moved "
                                               "aside, and is kept");
    }
    // CanOpenToRead is asked only about a file within the limit, and its reason goes into the
    // refusal. A missing file is simply a first write.
    const bool replaceable =
        info.kind == PathKind::Missing ||
        (info.kind == PathKind::File && info.size <= limit && CanOpenToRead(path, reason));
    if (!replaceable) {
        if (info.kind == PathKind::File && info.size > limit) {
            reason = Bytes(info.size) + ", past the limit of " + Bytes(limit);
        }
        return Answer(SaveStatus::Refused, "Save file " + path +
                                               " not written: what is there cannot be read (" +
                                               reason + ") and is kept");
    }
    // "slot1.sav" is written through ".slot1.sav.tmp". NameProblem refuses a leading dot, so no
    // save's own name can collide with it.
    const std::string temporary = folder + "." + std::string(name) + ".tmp";
    if (!ReplaceDurably(path, temporary, bytes, reason)) {
        return Answer(SaveStatus::Failed,
                      "Save file " + path + " not written: " + reason + "; the old file is kept");
    }
    BrowserStorage::Persist();
    answer.status = SaveStatus::Ok;
    return answer;
}

SaveResult SaveData::WriteText(std::string_view name, std::string_view text) const
{
    return Write(name, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

// Success is answered as Damaged, with the new name in aside; Ok is never the answer here.
SaveResult SaveData::MoveAside(std::string_view name) const
{
    SaveResult answer;
    if (Unusable(name, answer)) {
        return answer;
    }
    const std::string path = folder + std::string(name);
    if (LookAt(path).kind == PathKind::Missing) {
        return Answer(SaveStatus::Missing, {});
    }
    // Reported if the loop runs out of names; a failed rename puts its own reason in its place.
    std::string reason =
        "every name up to .damaged-" + std::to_string(kMaxAsideNames) + " is taken";
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        // "slot1.sav" is tried as "slot1.sav.damaged", then "slot1.sav.damaged-2", and so on.
        // Anything found under a name, a folder included, makes the loop pass on, so earlier
        // damaged copies are kept.
        const std::string aside =
            std::string(name) + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        const std::string asidePath = folder + aside;
        if (LookAt(asidePath).kind != PathKind::Missing) {
            continue;
        }
        if (!RenameDurably(path, asidePath, reason)) {
            break;
        }
        BrowserStorage::Persist();
        std::string line = "Save file " + path;
        line += " is damaged; kept as ";
        line += asidePath;
        answer = Answer(SaveStatus::Damaged, std::move(line));
        // Set after Answer, which returns a new result with no aside in it.
        answer.aside = aside;
        return answer;
    }
    // Reached when the names ran out or a rename failed. From here on Write refuses this name, so
    // the damaged file stays where it is.
    held.emplace_back(name);
    return Answer(SaveStatus::Failed, "Save file " + path +
                                          " is damaged and could not be moved aside (" + reason +
                                          "); nothing replaces it");
}

} // namespace pinewhistle
