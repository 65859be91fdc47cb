/// @file
/// A game's save data: files by name in a folder of the game's own, read and written so that
/// nothing the player has is ever lost.
#pragma once

#include "pinewhistle/core/FileLimits.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinewhistle {

struct SaveSettings;

/// How a save-data call ended.
enum class SaveStatus {
    /// Read: the file was read whole. Write: the new contents are in place and on the disk.
    Ok,
    /// No file of that name: a first start. Write may make it.
    Missing,
    /// Something is there that cannot be read: a folder, a FIFO, a device, a file past the size
    /// limit, a file the system will not open or read (denied, locked, an I/O error), or, in the
    /// browser, storage that could not be read. It is never taken as empty, and Write refuses to
    /// replace it; MoveAside moves it out of the way (the player may also mend it by hand).
    Unreadable,
    /// The file was damaged (the game said so, see Read's accept and MoveAside) and is kept
    /// beside the others under SaveResult::aside, renamed, never deleted; the name is free.
    Damaged,
    /// Refused before anything was touched: a name that is not a plain file name, contents past
    /// the size limit, replacing a file that cannot be read, or no save folder.
    Refused,
    /// The write failed part way (a full disk, an I/O error): the old file is as it was.
    Failed,
};

/// What a save-data call answers.
struct SaveResult {
    /// How the call ended.
    SaveStatus status = SaveStatus::Refused;
    /// Read with SaveStatus::Ok: the file's bytes.
    std::vector<unsigned char> bytes;
    /// SaveStatus::Damaged: the name the file is kept under now (in the same folder).
    std::string aside;
    /// Unless Ok or Missing: one line (no end of line) naming the file and why, the line the
    /// engine also wrote to SDL's log.
    std::string problem;

    /// True for SaveStatus::Ok.
    bool Ok() const { return status == SaveStatus::Ok; }
    /// The bytes as text (UTF-8 as the game wrote it; nothing is checked or converted).
    std::string Text() const { return {bytes.begin(), bytes.end()}; }
};

/// @class pinewhistle::SaveData
/// Files by name in the game's own save folder: SDL_GetPrefPath(organisation, application) (on
/// Linux `$XDG_DATA_HOME/organisation/application/`, on Windows
/// `%APPDATA%\organisation\application\`, in the browser IndexedDB's copy of
/// `/libsdl/organisation/application/`), or a folder the game names. The engine keeps one, opened
/// by Engine::Init from EngineSettings::save (Engine::GetSaveData); a game or a test may open
/// others.
///
/// The engine stores exactly the game's bytes, with no envelope and so no format of its own to
/// version: a game that wants to tell a damaged file from a good one keeps a version and a check
/// in its own format (the bricks example's table has both) and says so through Read's accept.
///
/// The contract:
/// - Names are plain file names, the same rules on every system: 1 to 128 bytes of UTF-8, no
///   `/ \ : * ? " < > |` or control characters, not starting with `.` (the engine's temporary
///   files do), not ending in `.` or a space, not a Windows device name (`CON`, `nul.txt`, ...).
///   Anything else is Refused with one line: nothing outside the folder is ever reached.
/// - Read tells a missing file (Missing) from one that cannot be read (Unreadable) from one the
///   game finds damaged (Damaged, moved aside). What is no regular file, or is past the size
///   limit, is refused before it is opened; the file is opened without blocking and read whole.
/// - Write is atomic and durable: the bytes go to a temporary file in the same folder
/// (`.name.tmp`),
///   which is flushed to the disk (fsync, FlushFileBuffers) and renamed over the old file in one
///   step (rename, MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); on POSIX
///   the folder is synced too. A crash or a kill at any moment leaves the old file or the new
///   one, whole. A write that fails (a full disk) leaves the old file and no temporary file.
/// - Nothing that cannot be read is ever replaced: Write looks first and refuses Unreadable.
/// - In the browser each change is persisted to IndexedDB (FS.syncfs, one IndexedDB
///   transaction) once it is made in the page's copy: Write answers before that transaction
///   ends, and a tab closed in between keeps the old file (a failure is one line on the
///   console). Storage that could not be read when the page started is said once on SDL's log,
///   answers Unreadable to every call and is never written.
/// - Every answer but Ok and Missing is also one line on SDL's log (the browser's unreadable
///   storage once, when the folder is opened).
/// - One process uses a folder at a time, from one thread: MoveAside picks a free name and then
///   renames, and two writers of one name would each replace the other's file whole.
class SaveData {
public:
    /// The size limit of a file, read or written, unless SetLimit says otherwise: 16 MiB.
    static constexpr std::uint64_t kDefaultLimit = FileLimits::kSaveData;
    /// The longest name, in bytes.
    static constexpr std::size_t kMaxNameBytes = 128;

    /// A save folder that is not open: every call is Refused.
    SaveData() = default;

    /// Opens the folder settings name (SaveSettings::folder, or else the preferences folder of
    /// its organisation and application, made if needed). Settings that name none leave it
    /// closed without a line; a folder that cannot be had leaves it closed with one line. False
    /// when it is not open.
    [[nodiscard]] bool Open(const SaveSettings& settings);
    /// Whether a folder is open.
    bool IsOpen() const { return !folder.empty(); }
    /// The open folder, UTF-8, ending in the system's separator; empty when none is.
    const std::string& Folder() const { return folder; }
    /// The size limit of each file, in bytes, 1 or more.
    void SetLimit(std::uint64_t bytes) { limit = bytes == 0 ? 1 : bytes; }
    /// The size limit of each file, in bytes.
    std::uint64_t Limit() const { return limit; }

    /// Reads the file of that name.
    SaveResult Read(std::string_view name) const;
    /// Reads the file and asks accept whether its bytes are good; when they are not, the file
    /// is moved aside as MoveAside does and the answer is MoveAside's: Damaged, or Failed when
    /// it could not be moved (then Write refuses that name until the folder is opened again).
    SaveResult Read(std::string_view name,
                    const std::function<bool(std::span<const unsigned char>)>& accept) const;
    /// Replaces the file of that name with bytes, atomically and durably (see the class).
    SaveResult Write(std::string_view name, std::span<const unsigned char> bytes) const;
    /// Write for text.
    SaveResult WriteText(std::string_view name, std::string_view text) const;
    /// Moves the file aside as damaged, to `name.damaged` (or `name.damaged-2` and on, the first
    /// free), never replacing or deleting anything: Damaged with SaveResult::aside on success,
    /// Missing when there is no such file, Failed when it could not be moved (the name is then
    /// held: Write refuses it until the folder is opened again).
    SaveResult MoveAside(std::string_view name) const;

    /// Why the name is not one the folder takes, as a few words; empty when it is.
    static std::string NameProblem(std::string_view name);

private:
    std::string folder;
    std::uint64_t limit = kDefaultLimit;
    // In the browser: why the stored folder could not be read when the page started; then
    // nothing is read or written. Said once, by Open.
    std::string storageProblem;
    // Names whose damaged file could not be moved aside: Write refuses them until Open.
    mutable std::vector<std::string> held;

    SaveResult Answer(SaveStatus status, std::string problem) const;
    // Whether the call cannot go on (a refused name, no folder, the browser's storage unread),
    // with the answer then.
    bool Unusable(std::string_view name, SaveResult& answer) const;
};

} // namespace pinewhistle
