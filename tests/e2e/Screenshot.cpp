// Writes a PNG picture of a program's window: the program runs for about a second on a private
// Xvfb, then its window is read back and the program is ended. The program is the engine's own
// unless an example game or a guide's example is named.
//   pinewhistle_screenshot <output.png> [pinewhistle | move | scenes | bounce | guides/<name>]
#include "ProgramUnderX.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

int Fail(const std::string& why, ChildProcess* program)
{
    std::cerr << "screenshot: " << why << "\n";
    if (program != nullptr) {
        program->Signal(SIGTERM);
        program->Wait(5s);
        std::cerr << program->Err();
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    std::optional<TestedProgram> tested;
    if (argc == 2) {
        tested = ProgramUnderX::Pinewhistle();
    } else if (argc == 3) {
        tested = ProgramUnderX::Named(argv[2]);
    }
    if (!tested) {
        std::cerr << "usage: " << argv[0]
                  << " <output.png> [pinewhistle | move | scenes | bounce | guides/<name>]\n";
        return 2;
    }
    try {
        ProgramUnderX session(*tested);
        session.Start();
        const std::optional<WindowId> window = session.WaitForWindow(30s);
        if (!window) {
            return Fail("the program showed no drawn window", &session.Program());
        }
        // Long enough for the frames-per-second figure to count real frames (it starts at 0).
        std::this_thread::sleep_for(1s);
        if (!session.WaitForRedraw(*window, 10s)) {
            return Fail("the program stopped drawing", &session.Program());
        }
        const Image picture = session.X().Capture(*window);
        session.Program().Signal(SIGTERM);
        const ChildProcess::Exit exit = session.Program().Wait(5s);
        if (!exit.exited || exit.status != 0) {
            return Fail("the program did not end cleanly", nullptr);
        }
        if (picture.Empty() || !picture.WritePng(argv[1])) {
            return Fail(std::string("could not write ") + argv[1], nullptr);
        }
        std::cout << "wrote " << argv[1] << " (" << picture.Width() << " x " << picture.Height()
                  << ")\n";
        return 0;
    } catch (const std::exception& error) {
        return Fail(error.what(), nullptr);
    }
}
