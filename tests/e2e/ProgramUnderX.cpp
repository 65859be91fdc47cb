// ProgramUnderX: starts the program as a user would on that display, and waits on what the X
// server shows of it.
#include "ProgramUnderX.h"

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A colour the program never draws: seeing it gone means a frame has been presented over it.
constexpr Rgb kMarker{255, 0, 255};

} // namespace

ProgramUnderX::ProgramUnderX() : x(xvfb.DisplayName())
{
    directory.Copy(ROBOTO_BOLD_FONT, kFontPath);
}

void ProgramUnderX::Start()
{
    ChildProcess::Options options;
    options.argv = {PINEWHISTLE_BINARY};
    options.workingDirectory = directory.Path().string();
    options.environment["DISPLAY"] = xvfb.DisplayName();
    // Nothing from the caller's session may pick another display or video driver.
    options.environment["WAYLAND_DISPLAY"] = std::nullopt;
    options.environment["SDL_VIDEO_DRIVER"] = std::nullopt;
    options.environment["SDL_VIDEO_DUMMY_SAVE_FRAMES"] = std::nullopt;
    // Read only by a build with AddressSanitizer (the sanitize preset). At exit the GL driver's
    // unloaded libraries leave a few allocations that LeakSanitizer reports against the program,
    // and the quarantine holds freed memory back on purpose, which would read as growth.
    options.environment["ASAN_OPTIONS"] = "detect_leaks=0:quarantine_size_mb=0";
    program.emplace(options);
}

std::optional<WindowId> ProgramUnderX::WaitForWindow(std::chrono::milliseconds timeout)
{
    std::optional<WindowId> shown;
    Poll(
        [&] {
            if (!program->Running()) {
                return true;
            }
            for (const WindowId window : x.TopLevelWindowsNamed(kTitle)) {
                const std::optional<XConnection::Geometry> geometry = x.GeometryOf(window);
                if (geometry && geometry->viewable && x.Capture(window, kOverlayArea).AnyLit() &&
                    x.Capture(window, kCaptionArea).AnyLit()) {
                    shown = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return shown;
}

bool ProgramUnderX::WaitForRedraw(WindowId window, const Area& spot,
                                  std::chrono::milliseconds timeout)
{
    x.Paint(window, spot, kMarker);
    return Poll(
               [&] {
                   const Image seen = x.Capture(window, spot);
                   return seen.Empty() || !seen.AnyLit();
               },
               timeout) &&
           program->Running();
}

bool ProgramUnderX::OverlayShown(WindowId window)
{
    return x.Capture(window, kOverlayArea).AnyLit();
}

bool ProgramUnderX::Poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
