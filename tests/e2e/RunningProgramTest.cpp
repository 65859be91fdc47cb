// RunningProgramTest: start-up shared by every test of a running program, and the ways such a
// test drives it.
#include "RunningProgramTest.h"

#include <csignal>

void RunningProgramTest::SetUp()
{
    session.Start();
    const std::optional<WindowId> shown = session.WaitForWindow(kStartTimeout);
    if (!shown) {
        // Ends the program so that everything it wrote can be shown.
        session.Program().Signal(SIGTERM);
        session.Program().Wait(kQuitTimeout);
    }
    ASSERT_TRUE(shown) << "no drawn window \"" << session.Title()
                       << "\"; stderr: " << session.Program().Err();
    window = *shown;
    // With no window manager running, the test gives the focus as one would.
    session.X().Focus(window);
}

::testing::AssertionResult RunningProgramTest::Redrawn()
{
    if (session.WaitForRedraw(window, kRedrawTimeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << (session.Program().Running() ? "no frame presented over the marked spot"
                                           : "the program has ended");
}

::testing::AssertionResult RunningProgramTest::RedrawnFor(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        if (::testing::AssertionResult redrawn = Redrawn(); !redrawn) {
            return redrawn << " (frame " << frame << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunningProgramTest::Hold(const std::vector<KeySymbol>& keys, bool down)
{
    for (const KeySymbol key : keys) {
        if (!session.X().Key(key, down)) {
            return ::testing::AssertionFailure()
                   << "no key carries keysym 0x" << std::hex << key << " on this display";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunningProgramTest::ClosesWithStatus0()
{
    session.X().RequestClose(window);
    const ChildProcess::Exit exit = session.Program().Wait(kQuitTimeout);
    if (exit.timedOut) {
        return ::testing::AssertionFailure()
               << "still running " << kQuitTimeout.count() << " s after WM_DELETE_WINDOW";
    }
    if (!exit.exited || exit.status != 0) {
        return ::testing::AssertionFailure()
               << (exit.exited ? "exit status " : "killed by signal ") << exit.status
               << "; stderr: " << session.Program().Err();
    }
    // The server may learn of the closed connection a moment after the process has gone.
    if (!ProgramUnderX::Poll(
            [&] { return session.X().TopLevelWindowsNamed(session.Title()).empty(); },
            kQuitTimeout)) {
        return ::testing::AssertionFailure() << "the window outlived the program";
    }
    return ::testing::AssertionSuccess();
}
