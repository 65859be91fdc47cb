// Diagnostics: a game's sink put in front of the standard streams and SDL's log output. The
// engine keeps writing its lines where it always did; the streams' buffers and SDL's log output
// function are what is replaced, so that no line of any part of the engine can go around it.
#include "pinewhistle/diagnostics/Diagnostics.h"

#include <SDL3/SDL_log.h>

#include <deque>
#include <iostream>
#include <memory>
#include <streambuf>
#include <utility>

namespace pinewhistle {

namespace {

// A stream buffer that hands each finished line to the sink.
class LineBuffer : public std::streambuf {
public:
    LineBuffer(Diagnostics::Channel lineChannel, const Diagnostics::Sink& lineSink)
        : channel(lineChannel), sink(lineSink)
    {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() override { FlushPartial(); }

    void FlushPartial()
    {
        if (!pending.empty()) {
            sink(channel, std::exchange(pending, {}));
        }
    }

protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::not_eof(ch);
        }
        const char c = traits_type::to_char_type(ch);
        if (c == '\n') {
            sink(channel, std::exchange(pending, {}));
        } else {
            pending.push_back(c);
        }
        return ch;
    }

private:
    Diagnostics::Channel channel;
    const Diagnostics::Sink& sink;
    std::string pending;
};

struct Installed {
    Diagnostics::Sink sink;
    std::unique_ptr<LineBuffer> output;
    std::unique_ptr<LineBuffer> error;
    std::streambuf* savedOutput = nullptr;
    std::streambuf* savedError = nullptr;
    SDL_LogOutputFunction savedLog = nullptr;
    void* savedLogData = nullptr;
};

std::unique_ptr<Installed>& Current()
{
    // Made on first use and never destroyed: streams may be written during static destruction
    // (a scene's destructor at exit), after any static of this file would be gone.
    static auto* installed = new std::unique_ptr<Installed>();
    return *installed;
}

// The last lines handed to a sink; never destroyed, for the same reason as Current.
std::deque<Diagnostics::Line>& Recent()
{
    static auto* recent = new std::deque<Diagnostics::Line>();
    return *recent;
}

void Keep(Diagnostics::Channel channel, const std::string& line)
{
    std::deque<Diagnostics::Line>& recent = Recent();
    if (recent.size() == Diagnostics::kRecentLines) {
        recent.pop_front();
    }
    recent.push_back({channel, line});
}

void SDLCALL ToSink(void* userdata, int /*category*/, SDL_LogPriority /*priority*/,
                    const char* message)
{
    static_cast<Installed*>(userdata)->sink(Diagnostics::Channel::SdlLog, message);
}

void Uninstall(std::unique_ptr<Installed>& installed)
{
    if (!installed) {
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(installed->savedOutput);
    std::cerr.rdbuf(installed->savedError);
    SDL_SetLogOutputFunction(installed->savedLog, installed->savedLogData);
    installed->output->FlushPartial();
    installed->error->FlushPartial();
    installed.reset();
}

} // namespace

void Diagnostics::SetSink(Sink sink)
{
    std::unique_ptr<Installed>& installed = Current();
    Uninstall(installed);
    if (!sink) {
        return;
    }
    installed = std::make_unique<Installed>();
    installed->sink = [game = std::move(sink)](Channel channel, const std::string& line) {
        Keep(channel, line);
        game(channel, line);
    };
    installed->output = std::make_unique<LineBuffer>(Channel::Output, installed->sink);
    installed->error = std::make_unique<LineBuffer>(Channel::Error, installed->sink);
    std::cout.flush();
    std::cerr.flush();
    installed->savedOutput = std::cout.rdbuf(installed->output.get());
    installed->savedError = std::cerr.rdbuf(installed->error.get());
    SDL_GetLogOutputFunction(&installed->savedLog, &installed->savedLogData);
    SDL_SetLogOutputFunction(ToSink, installed.get());
}

bool Diagnostics::HasSink()
{
    return Current() != nullptr;
}

std::vector<Diagnostics::Line> Diagnostics::RecentLines()
{
    const std::deque<Line>& recent = Recent();
    return {recent.begin(), recent.end()};
}

} // namespace pinewhistle
