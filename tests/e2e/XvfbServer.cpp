// XvfbServer: Xvfb -displayfd writes the display number it chose once it listens, which both
// picks a free display without guessing and tells when the server is ready.
#include "XvfbServer.h"

#include <csignal>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Large enough that the program's window, centred and then grown to 1024 x 768, stays on screen:
// XGetImage only reads what lies inside the screen.
constexpr const char* kScreen = "1600x1200x24";

ChildProcess::Options ServerOptions()
{
    ChildProcess::Options options;
    options.argv = {"/usr/bin/Xvfb", "-displayfd", "1",   "-screen", "0",
                    kScreen,         "-nolisten",  "tcp", "-noreset"};
    return options;
}

} // namespace

XvfbServer::XvfbServer() : server(ServerOptions())
{
    const bool listening =
        server.WaitUntil([this] { return server.Out().find('\n') != std::string::npos; }, 30s);
    if (!listening) {
        throw std::runtime_error("Xvfb did not report a display: " + server.Err());
    }
    displayName = ":" + server.Out().substr(0, server.Out().find('\n'));
}

XvfbServer::~XvfbServer()
{
    // SIGTERM lets the server remove its socket and lock file; ChildProcess kills it otherwise.
    server.Signal(SIGTERM);
    server.Wait(10s);
}
