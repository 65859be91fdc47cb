/// @class pinewhistle::Replay
/// A play-through as a test replays it: the time of each frame and the input delivered at each
/// frame. Saved as a small text file of its own:
///
///     pinewhistle-replay 1
///     frame 16
///     key-down 4
///     frame 17
///     mouse-motion 120.5 88
///     text 48c3a9
///     end 2 5d1c09a3
///
/// The first line names the format and its version. Each `frame MS` line starts the next frame,
/// which lasts MS milliseconds (0..60000); the inputs below it are delivered at its start:
/// `key-down SCANCODE`, `key-up SCANCODE`, `mouse-motion X Y`, `mouse-down BUTTON X Y`,
/// `mouse-up BUTTON X Y`, `mouse-wheel X Y` (the scroll), `pad-down PAD BUTTON`, `pad-up PAD
/// BUTTON`, `pad-axis PAD AXIS VALUE`, `text HEX` (the UTF-8 bytes in hexadecimal; `text` alone
/// for an empty text), `resize WIDTH HEIGHT` and `quit`. Positions and scrolls are written with
/// nine significant digits, so that every float comes back bit for bit. The last line gives the
/// number of frames and the FNV-1a hash (32 bits, hexadecimal) of every byte before it, so that
/// a file cut short or changed by hand is refused. Reading takes time and memory in proportion
/// to the file, however long its lines.
#pragma once

#include "pinewhistle/core/FileLimits.h"
#include "pinewhistle/testing/InputScript.h"

#include <SDL3/SDL_stdinc.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinewhistle {

class Replay {
public:
    /// The first line's name of the format.
    static constexpr const char* kMagic = "pinewhistle-replay";
    /// The version this engine writes and reads.
    static constexpr int kVersion = 1;
    /// The longest frame a file may hold, in milliseconds.
    static constexpr Uint32 kMaxFrameMs = 60000;
    /// A file this large or larger is no play-through of a game: refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = FileLimits::kReplay;

    /// The frames' times in milliseconds, one per frame in order.
    std::vector<Uint32> frameMs;
    /// The input of every frame.
    InputScript inputs;

    /// Writes the file: to a temporary file beside path first, renamed over path once complete,
    /// so an old file is never left half overwritten. False with one line in problem.
    [[nodiscard]] bool Save(const std::string& path, std::string& problem) const;
    /// The file's text.
    std::string ToText() const;
    /// Reads a file. A path that is no regular file (a folder, a FIFO, a device) is never
    /// opened, and a file of kMaxFileBytes or more never read. A file that is not a replay, of
    /// another version, damaged or holding input the engine cannot deliver is refused: false
    /// with one line in problem (the file's own bytes in it escaped), replay unchanged.
    [[nodiscard]] static bool Load(const std::string& path, Replay& replay, std::string& problem);
    /// Reads a file's text, refusing it as Load does.
    [[nodiscard]] static bool FromText(std::string_view text, Replay& replay, std::string& problem);

    /// Replays compare equal when their frames and inputs do.
    friend bool operator==(const Replay&, const Replay&) = default;
};

} // namespace pinewhistle
