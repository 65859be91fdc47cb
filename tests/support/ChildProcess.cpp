// ChildProcess: fork/exec with pipes, polled reads and bounded waits.
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Runs in the child between fork and exec, so the test's own environment stays as it was.
void SetEnvironment(const std::map<std::string, std::optional<std::string>>& environment)
{
    for (const auto& [name, value] : environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps these descriptors out of the executed program; the copies dup2 makes do
    // not carry the flag. A stray writing end in some child would keep the reader from ever seeing
    // the end of the output.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // A test runner that is killed outright must not leave its children behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
            // _exit skips the exit handlers and the stdio buffers copied from the test by fork,
            // which would otherwise run or be written twice.
            _exit(127);
        }
        SetEnvironment(options.environment);
        std::vector<char*> argv;
        for (const std::string& arg : options.argv) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // execv does not search PATH, and a relative argv[0] is resolved after the chdir above. If
        // it fails, the test sees exit status 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must let go of the writing ends, or read would never report the end of the
    // output.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd = outPipe[0];
    errFd = errPipe[0];
    if (options.outputReaderGone) {
        close(outFd);
        outFd = -1;
    }
}

ChildProcess::~ChildProcess()
{
    // An empty exit means the child has not been reaped, so pid still belongs to it. Reaping after
    // the kill leaves no zombie.
    if (!exit) {
        kill(pid, SIGKILL);
        Reap(0);
    }
    if (outFd >= 0) {
        close(outFd);
    }
    if (errFd >= 0) {
        close(errFd);
    }
}

void ChildProcess::Signal(int signalNumber) const
{
    kill(pid, signalNumber);
}

void ChildProcess::Pump(std::chrono::milliseconds timeout)
{
    // poll skips a negative descriptor and sets its revents to 0, so a closed pipe needs no
    // special case here.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    if (poll(fds, 2, static_cast<int>(timeout.count())) <= 0) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // A hang-up can come without data; read then returns 0 and the pipe is closed below.
        if ((fds[i].revents & (POLLIN | POLLHUP)) == 0 || fds[i].fd < 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
            close(fds[i].fd);
            (i == 0 ? outFd : errFd) = -1;
        }
    }
}

bool ChildProcess::Reap(int flags)
{
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which counts as not reaped.
    if (waitpid(pid, &status, flags) != pid) {
        return false;
    }
    Exit result;
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    exit = result;
    return true;
}

bool ChildProcess::Running()
{
    // Asking also reaps a child that has ended and stores its result; once that is stored, waitpid
    // is not called again.
    return !exit && !Reap(WNOHANG);
}

bool ChildProcess::PipesOpen() const
{
    return outFd >= 0 || errFd >= 0;
}

ChildProcess::Exit ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    const bool ended = WaitUntil([this] { return !PipesOpen() && !Running(); }, timeout);
    if (!ended && !exit) {
        kill(pid, SIGKILL);
        if (!Reap(0)) {
            // Assigned, not emplaced: clang takes a nested struct with member initialisers for
            // one without a default constructor there.
            exit = Exit{};
        }
        exit->timedOut = true;
    }
    // What the child wrote before it ended may still be in the pipes, so they are read to their
    // end.
    while (PipesOpen()) {
        Pump(std::chrono::milliseconds(100));
    }
    return *exit;
}
