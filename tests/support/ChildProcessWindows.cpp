// ChildProcess on Windows: CreateProcess with its output on anonymous pipes, polled with
// PeekNamedPipe, and waits on the process handle. The child's text-mode output ends its lines
// with \r\n; the tests read it as \n, as a text-mode reader would.
#include "ChildProcess.h"

#include <windows.h>

#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::wstring Wide(const std::string& text)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    // The first call only measures. The length is passed explicitly, so no terminator is counted.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// One argument quoted the way the C runtime's command-line parser splits it again.
std::wstring Quoted(const std::wstring& arg)
{
    // Backslashes are literal unless a quote follows, so such an argument can stay bare. An empty
    // one needs its quotes, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known. Before a quote they are
        // doubled and one more escapes the quote: one backslash and a quote become three
        // backslashes and a quote. Before anything else they are written unchanged.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled so that the last one does not escape the closing quote.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Tells a variable that is not set (nullopt) from one that is empty, so that restoring it later
// brings back the same state.
std::optional<std::wstring> Variable(const std::wstring& name)
{
    const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    // The measured size includes the terminator, the second call's result does not: for abc they
    // are 4 and 3. The resize drops the extra character.
    value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
    return value;
}

void SetVariable(const std::wstring& name, const std::optional<std::wstring>& value)
{
    SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
}

// The reading end stays with the test; only the writing end is inherited by the child.
void MakePipe(HANDLE& reader, HANDLE& writer)
{
    // The pipe is created with both ends inheritable, then the reader is taken out. If the child
    // held a copy of the reader, its writes would not fail when outputReaderGone closes the test's
    // end.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&reader, &writer, &inheritable, 0) ||
        !SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
}

void Close(void*& handle)
{
    if (handle != nullptr) {
        CloseHandle(handle);
        // Null marks the handle as closed: PipesOpen relies on it, and closing again does nothing.
        handle = nullptr;
    }
}

void AppendText(std::string& sink, const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Looking at the end of the sink instead of the buffer also joins a pair split between two
        // reads: "a\r" followed by "\nb" gives "a\nb". A \r without a \n after it is kept.
        if (bytes[i] == '\n' && !sink.empty() && sink.back() == '\r') {
            sink.back() = '\n';
        } else {
            sink += bytes[i];
        }
    }
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    HANDLE outWriter = nullptr;
    HANDLE errWriter = nullptr;
    MakePipe(outPipe, outWriter);
    MakePipe(errPipe, errWriter);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                             OPEN_EXISTING, 0, nullptr);

    std::wstring commandLine;
    for (const std::string& arg : options.argv) {
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(Wide(arg));
    }
    // The child inherits the test's environment as it is at CreateProcess, so the changes are
    // made to the test's own for that moment.
    std::map<std::wstring, std::optional<std::wstring>> saved;
    for (const auto& [name, value] : options.environment) {
        // The old value has to be read before it is overwritten; nullopt makes the restoring loop
        // remove the variable again.
        saved[Wide(name)] = Variable(Wide(name));
        SetVariable(Wide(name), value ? std::optional(Wide(*value)) : std::nullopt);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = outWriter;
    startup.hStdError = errWriter;
    PROCESS_INFORMATION info{};
    const std::wstring directory = Wide(options.workingDirectory);
    // CreateProcessW may write into the command line, hence the mutable data(). The
    // handle-inheritance flag must be TRUE for the child to receive the three standard handles,
    // and a null directory means the test's own.
    const BOOL started = CreateProcessW(
        Wide(options.argv.at(0)).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
        directory.empty() ? nullptr : directory.c_str(), &startup, &info);
    for (const auto& [name, value] : saved) {
        SetVariable(name, value);
    }
    // The child has its own copies now. Were the test to keep these writers open, PeekNamedPipe
    // would never fail and the pipes would never count as finished.
    CloseHandle(outWriter);
    CloseHandle(errWriter);
    CloseHandle(nul);
    if (!started) {
        throw std::runtime_error("CreateProcess failed for " + options.argv.at(0) + ": error " +
                                 std::to_string(GetLastError()));
    }
    CloseHandle(info.hThread);
    // The process handle stays open until the destructor, so waiting and reading the exit code
    // work even after the child has ended.
    process = info.hProcess;
    pid = static_cast<pid_t>(info.dwProcessId);
    if (options.outputReaderGone) {
        Close(outPipe);
    }
}

ChildProcess::~ChildProcess()
{
    if (!exit) {
        TerminateProcess(process, 1);
        // TerminateProcess only starts the ending, so the wait makes sure the child is gone before
        // its handle is closed.
        WaitForSingleObject(process, INFINITE);
    }
    Close(process);
    Close(outPipe);
    Close(errPipe);
}

// Checks both pipes every 2 ms until one yields data or closes, or the timeout passes. Even a
// timeout of 0 gets one pass.
void ChildProcess::Pump(std::chrono::milliseconds timeout)
{
    void** pipes[2] = {&outPipe, &errPipe};
    std::string* sinks[2] = {&out, &err};
    const auto deadline = Clock::now() + timeout;
    do {
        bool read = false;
        for (int i = 0; i < 2; ++i) {
            DWORD available = 0;
            if (*pipes[i] == nullptr) {
                continue;
            }
            if (!PeekNamedPipe(*pipes[i], nullptr, 0, nullptr, &available, nullptr)) {
                Close(*pipes[i]); // the child and everything it started have let go
                read = true;
                continue;
            }
            if (available == 0) {
                continue;
            }
            char buffer[4096];
            DWORD n = 0;
            // Asking for no more than is available keeps ReadFile from blocking. With 10000 bytes
            // waiting, one pass takes 4096 and later calls take the rest.
            if (ReadFile(*pipes[i], buffer, std::min<DWORD>(available, sizeof buffer), &n,
                         nullptr) &&
                n > 0) {
                AppendText(*sinks[i], buffer, n);
                read = true;
            }
        }
        // Returning at the first change lets WaitUntil test its condition again at once.
        if (read) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (Clock::now() < deadline);
}

bool ChildProcess::Reap(int flags)
{
    // The flags follow waitpid only in this: 0 waits for the end, any other value just looks.
    if (WaitForSingleObject(process, flags == 0 ? INFINITE : 0) != WAIT_OBJECT_0) {
        return false;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    Exit result;
    result.exited = true;
    result.status = static_cast<int>(code);
    exit = result;
    return true;
}

bool ChildProcess::Running()
{
    return !exit && !Reap(1);
}

bool ChildProcess::PipesOpen() const
{
    return outPipe != nullptr || errPipe != nullptr;
}

ChildProcess::Exit ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    const bool ended = WaitUntil([this] { return !PipesOpen() && !Running(); }, timeout);
    if (!ended && !exit) {
        TerminateProcess(process, 1);
        Reap(0);
        // The killed child reports status 1, as a program that failed by itself might; timedOut
        // tells them apart.
        exit->timedOut = true;
    }
    while (PipesOpen()) {
        Pump(std::chrono::milliseconds(100));
    }
    return *exit;
}
