// Every way a user ends the program: the window manager's close request, SIGTERM and SIGINT.
// Each ends the frame loop, and the program exits 0 having written only its one line.
#include "RunningProgramTest.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

enum class QuitBy { CloseRequest, Sigterm, Sigint };

std::string Name(QuitBy how)
{
    switch (how) {
    case QuitBy::CloseRequest:
        return "WM_DELETE_WINDOW";
    case QuitBy::Sigterm:
        return "SIGTERM";
    case QuitBy::Sigint:
        return "SIGINT";
    }
    return "";
}

void PrintTo(QuitBy how, std::ostream* os)
{
    *os << Name(how);
}

} // namespace

class QuitTest : public RunningProgramTest, public ::testing::WithParamInterface<QuitBy> {};

TEST_P(QuitTest, EndsWithStatus0AndOnlyTheWorkingDirectoryOnStandardOutput)
{
    ASSERT_TRUE(Redrawn());
    const auto asked = std::chrono::steady_clock::now();
    switch (GetParam()) {
    case QuitBy::CloseRequest:
        session.X().RequestClose(window);
        break;
    case QuitBy::Sigterm:
        session.Program().Signal(SIGTERM);
        break;
    case QuitBy::Sigint:
        session.Program().Signal(SIGINT);
        break;
    }
    const ChildProcess::Exit exit = session.Program().Wait(kQuitTimeout);
    RecordProperty("millisecondsToExit",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - asked)
                                        .count()));
    ASSERT_FALSE(exit.timedOut) << "still running " << kQuitTimeout.count() << " s later";
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(session.Program().Out(),
              "Current working directory: " +
                  std::filesystem::canonical(session.Directory().Path()).string() + "\n");
    EXPECT_EQ(session.Program().Err(), "");
    // The server may learn of the closed connection a moment after the process has gone.
    EXPECT_TRUE(ProgramUnderX::Poll(
        [&] { return session.X().TopLevelWindowsNamed(ProgramUnderX::kTitle).empty(); },
        kQuitTimeout))
        << "the window outlived the program";
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitTest,
                         ::testing::Values(QuitBy::CloseRequest, QuitBy::Sigterm, QuitBy::Sigint),
                         [](const auto& test) { return Name(test.param); });
