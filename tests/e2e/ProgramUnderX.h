// The built program on a private X server: an Xvfb of its own, a working directory holding
// Assets/fonts/Roboto-Bold.ttf, a connection that watches and drives the program's window, and
// the program itself once started. Everything is stopped and removed when this object goes, the
// program first, also when a test fails half-way.
#pragma once

#include "ChildProcess.h"
#include "Image.h"
#include "TempDirectory.h"
#include "XConnection.h"
#include "XvfbServer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class ProgramUnderX {
public:
    static constexpr const char* kTitle = "Pinewhistle";
    static constexpr const char* kFontPath = "Assets/fonts/Roboto-Bold.ttf";
    // Where the program draws on its black background: the frames-per-second figure's 24 px
    // high texture at the top-left corner (at most two digits, as a frame takes 15 ms or more),
    // and the 10 px high caption texture at (0, 30). The widths leave room to spare.
    static constexpr Area kOverlayArea{0, 0, 80, 24};
    static constexpr Area kCaptionArea{0, 30, 100, 10};
    // Where the program draws nothing but black in an 800 x 600 window.
    static constexpr Area kBlackSpot{396, 296, 8, 8};

    ProgramUnderX();
    ProgramUnderX(const ProgramUnderX&) = delete;
    ProgramUnderX& operator=(const ProgramUnderX&) = delete;

    // The working directory, to change before Start.
    const TempDirectory& Directory() const { return directory; }
    XConnection& X() { return x; }

    void Start();
    ChildProcess& Program() { return *program; }

    // Waits until the program shows a viewable window with the title that has drawn the
    // overlay and the caption; empty when it does not within the timeout or the program ends.
    std::optional<WindowId> WaitForWindow(std::chrono::milliseconds timeout);
    // Paints a spot the program keeps black and waits until a presented frame has covered it:
    // proof of at least one more frame since the call. False at the timeout or the program's end.
    bool WaitForRedraw(WindowId window, const Area& spot, std::chrono::milliseconds timeout);
    bool OverlayShown(WindowId window);

    // Polls the condition every few milliseconds until it holds (true) or the timeout passes.
    static bool Poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

private:
    // Destroyed from the last up: the program is killed before its display goes away.
    XvfbServer xvfb;
    TempDirectory directory;
    XConnection x;
    std::optional<ChildProcess> program;
};
