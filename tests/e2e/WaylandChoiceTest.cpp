// The program on a machine where a Wayland display can exist: a listening socket where libwayland
// looks for the compositor stands in for one. No compositor answers, so this shows that SDL goes
// to Wayland there (as on a Wayland desktop), not that a window opens on it.
#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kConnectTimeout{30};

// A Unix socket listening at a path, for one client.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path)) {
            ADD_FAILURE() << "socket path too long: " << path;
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd, 4) != 0) {
            ADD_FAILURE() << "cannot listen at " << path << ": " << std::strerror(errno);
        }
    }
    ~ListeningSocket() { Close(); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    // True once a client has connected within the timeout. The socket closes then, with the
    // connection and any others waiting, so the client sees no compositor and carries on.
    bool ConnectedWithin(std::chrono::milliseconds timeout)
    {
        pollfd waiting{fd, POLLIN, 0};
        const bool connected = fd >= 0 && poll(&waiting, 1, static_cast<int>(timeout.count())) == 1;
        if (connected) {
            close(accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
        }
        Close();
        return connected;
    }

private:
    void Close()
    {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    int fd = -1;
};

struct WaylandCase {
    const char* name;
    bool runtimeFolder;                        // XDG_RUNTIME_DIR names the temporary folder
    std::optional<std::string> waylandDisplay; // "/" at the start: below the temporary folder
    std::string socket;                        // below the temporary folder
};

} // namespace

TEST(WaylandChoice, WhereAWaylandDisplayCanExistTheProgramConnectsToIt)
{
    const WaylandCase cases[] = {
        {"the default display in the runtime folder", true, std::nullopt, "wayland-0"},
        {"a display named in the runtime folder", true, "pinewhistle-test", "pinewhistle-test"},
        {"a display by its path, no runtime folder", false, "/display", "display"},
    };
    for (const WaylandCase& wayland : cases) {
        SCOPED_TRACE(wayland.name);
        const TempDirectory runtime;
        ListeningSocket compositor((runtime.Path() / wayland.socket).string());
        ChildProcess::Options options;
        options.argv = {PINEWHISTLE_BINARY};
        options.workingDirectory = PINEWHISTLE_SOURCE_DIR;
        for (const char* variable : {"DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEO_DRIVER"}) {
            options.environment[variable] = std::nullopt;
        }
        ProgramUnderX::IsolateEnvironment(options, runtime);
        if (!wayland.runtimeFolder) {
            options.environment["XDG_RUNTIME_DIR"] = std::nullopt;
        }
        options.environment["WAYLAND_DISPLAY"] = wayland.waylandDisplay;
        if (wayland.waylandDisplay && wayland.waylandDisplay->front() == '/') {
            options.environment["WAYLAND_DISPLAY"] =
                runtime.Path().string() + *wayland.waylandDisplay;
        }
        ChildProcess program(options);
        EXPECT_TRUE(compositor.ConnectedWithin(kConnectTimeout));
        const ChildProcess::Exit exit = program.Wait(kConnectTimeout);
        EXPECT_TRUE(exit.exited) << "killed by signal " << exit.status;
        EXPECT_EQ(exit.status, 1) << program.Err();
        EXPECT_EQ(program.Err().rfind("SDL_Init failed: ", 0), 0u) << program.Err();
    }
}
