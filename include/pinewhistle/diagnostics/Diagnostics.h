/// @class pinewhistle::Diagnostics
/// One place for everything the engine writes: its informational lines (standard output), its
/// start-up failures (standard error) and its drawing problems (SDL's log). By default they go
/// where they always went; a game may send them all to one callback of its own instead (a log
/// window, a file, a crash reporter).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pinewhistle {

class Diagnostics {
public:
    /// Where a line was written.
    enum class Channel {
        Output, ///< Standard output: informational lines.
        Error,  ///< Standard error: start-up failures.
        SdlLog, ///< SDL's log (SDL_Log and its kind): assets refused, text that could not be
                ///< drawn, SDL's own.
    };
    /// Receives one line, without its line end.
    using Sink = std::function<void(Channel channel, const std::string& line)>;

    /// Sends every line to sink from now on, an empty sink puts the standard streams and SDL's
    /// own log output back. While a sink is installed, everything written to std::cout and
    /// std::cerr reaches it line by line (the game's own lines too), and so does SDL's log. A
    /// line not ended when the sink is replaced is handed to the sink it was written under.
    static void SetSink(Sink sink);
    /// True while a sink of the game's is installed.
    static bool HasSink();

    /// One line as a sink received it.
    struct Line {
        /// Where it was written.
        Channel channel;
        /// The line, without its end.
        std::string text;
    };
    /// The most lines RecentLines keeps.
    static constexpr std::size_t kRecentLines = 64;
    /// The last lines handed to a sink, oldest first, kept across sinks (the inspector shows
    /// them). While no sink is installed the lines go straight to the streams and SDL's log,
    /// and none is kept.
    static std::vector<Line> RecentLines();
};

} // namespace pinewhistle
