// Runs a program as a child process with its own working directory and environment, collects
// its standard output and error through pipes, and reports how it ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;
        std::string workingDirectory;
        // Variables to set (or, with a null value, to remove) on top of the test's environment.
        std::map<std::string, std::optional<std::string>> environment;
        // Standard output goes to a pipe whose reader is gone from the start, as with
        // `program | head -c 0`: every write to it fails.
        bool outputReaderGone = false;
    };

    struct Exit {
        bool exited = false; // ended through exit(); otherwise by a signal (never on Windows)
        int status = -1;     // exit status, or the signal number
        bool timedOut = false;
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess(); // kills a child that is still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid; }
#if !defined(_WIN32)
    // Windows has no signals one process sends another; there a child ends by itself, through
    // its window, or killed by the destructor.
    void Signal(int signalNumber) const;
#endif

    // Reads output until the predicate holds or the deadline passes; true when it held.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // Waits for the child to end, reading all its output; kills it after the timeout.
    Exit Wait(std::chrono::milliseconds timeout);
    bool Running();

    const std::string& Out() const
    {
        return out;
    }
    const std::string& Err() const
    {
        return err;
    }

private:
    // True while some output pipe is still open; Pump reads what it holds.
    bool PipesOpen() const;
    void Pump(std::chrono::milliseconds timeout);
    bool Reap(int flags);

    pid_t pid = -1;
#if defined(_WIN32)
    // HANDLEs of the process and of the pipes' reading ends; null once closed.
    void* process = nullptr;
    void* outPipe = nullptr;
    void* errPipe = nullptr;
#else
    int outFd = -1;
    int errFd = -1;
#endif
    std::string out;
    std::string err;
    std::optional<Exit> exit;
};
