// RunningProgramTest: start-up shared by every test of a running program.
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
    ASSERT_TRUE(shown) << "no drawn window \"" << ProgramUnderX::kTitle
                       << "\"; stderr: " << session.Program().Err();
    window = *shown;
}

::testing::AssertionResult RunningProgramTest::Redrawn()
{
    if (session.WaitForRedraw(window, ProgramUnderX::kBlackSpot, kRedrawTimeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << (session.Program().Running() ? "no frame presented over the marked spot"
                                           : "the program has ended");
}
