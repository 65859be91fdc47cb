// DurableFile on Windows: wide paths through the Win32 API, FlushFileBuffers, and MoveFileExW
// with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which replaces an existing file in
// one step (NTFS logs the rename; there is no folder to sync).
#include "platform/DurableFile.h"

#include "platform/Utf8Path.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

namespace pinewhistle {

namespace {

// Looks at, reads, replaces and renames files through Win32, turning UTF-8 paths into wide ones
// for each call. Handles are owned by a scope guard, so an early return closes them. Failures come
// back as false with a reason, mostly built from the Windows error code, while LookAt reports
// through its PathInfo. Replacing keeps a strict order of write, flush, close and move, so path is
// not touched until the new bytes are complete.
std::wstring Wide(const std::string& path)
{
    return PathFromUtf8(path).wstring();
}

// The caller passes the code in because any later Win32 call, a close or delete included, may
// overwrite what GetLastError answers.
std::string Why(const char* what, DWORD error)
{
    return std::string(what) + " (Windows error " + std::to_string(error) + ")";
}

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE opened) : handle(opened) {}
    ~Handle()
    {
        if (Valid()) {
            CloseHandle(handle);
        }
    }
    // A copy would close the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    bool Close()
    {
        const HANDLE closing = handle;
        // Cleared before closing, so the destructor does not close it again.
        handle = INVALID_HANDLE_VALUE;
        return CloseHandle(closing) != 0;
    }

private:
    HANDLE handle;
};

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND;
}

} // namespace

PathInfo LookAt(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        if (IsMissing(error)) {
            return {PathKind::Missing, 0, {}};
        }
        return {PathKind::Unknown, 0, Why("could not be looked at", error)};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {PathKind::NotAFile, 0, "a folder, not a file"};
    }
    // The size comes in two 32-bit halves, and the high one must be widened before the shift: high
    // 1 and low 5 make 4294967301.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {PathKind::File, size, {}};
}

bool CanOpenToRead(const std::string& path, std::string& reason)
{
    // Sharing is for reading only, so the open fails while another handle has the file open for
    // writing. A folder fails here as well, since opening one needs FILE_FLAG_BACKUP_SEMANTICS.
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        reason = Why("could not be opened", GetLastError());
        return false;
    }
    // A device name can open successfully, so the handle's type is asked as well.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        reason = "not a regular file";
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::vector<unsigned char>& bytes,
                   std::string& reason)
{
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        reason = Why("could not be opened", GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.Get(), &size)) {
        reason = "not a regular file";
        return false;
    }
    // The spare byte shows up a file over the limit without reading it all: 500 bytes under a
    // limit of 100 get a buffer of 101, which fills and is refused below.
    std::vector<unsigned char> read(static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(size.QuadPart), limit) + 1));
    std::size_t done = 0;
    while (done < read.size()) {
        DWORD got = 0;
        // ReadFile counts in 32 bits, so one call asks for at most 1 GiB and the loop carries on
        // from done.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(read.size() - done, 1u << 30));
        if (!ReadFile(file.Get(), read.data() + done, want, &got, nullptr)) {
            reason = Why("could not be read", GetLastError());
            return false;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    if (done > limit) {
        reason = "grew past the size limit while it was read";
        return false;
    }
    read.resize(done);
    bytes = std::move(read);
    return true;
}

bool ReplaceDurably(const std::string& path, const std::string& temporary,
                    std::span<const unsigned char> bytes, std::string& reason)
{
    const std::wstring wideTemporary = Wide(temporary);
    // Share mode 0 keeps others from opening the file while it is written, and CREATE_ALWAYS
    // empties a leftover of the same name.
    Handle file(CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        reason = Why("its temporary file could not be made", GetLastError());
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        ok = WriteFile(file.Get(), bytes.data() + done, want, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    if (!ok || !FlushFileBuffers(file.Get())) {
        // The reason is built before the close and the delete, which could change the last error;
        // ok tells a failed write from a failed flush.
        reason =
            Why(ok ? "could not be flushed to the disk" : "could not be written", GetLastError());
        file.Close();
        DeleteFileW(wideTemporary.c_str());
        return false;
    }
    // Must come before the move: the handle shares nothing, so the rename would be refused while
    // it is open.
    file.Close();
    // Without MOVEFILE_COPY_ALLOWED the move fails across volumes, so temporary has to be on the
    // same volume as path.
    if (!MoveFileExW(wideTemporary.c_str(), Wide(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reason = Why("could not be renamed into place", GetLastError());
        DeleteFileW(wideTemporary.c_str());
        return false;
    }
    return true;
}

bool RenameDurably(const std::string& from, const std::string& to, std::string& reason)
{
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name that is taken.
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // Windows has two codes for a taken name; both get the same words as on POSIX.
        reason = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                     ? std::string("its new name is taken")
                     : Why("could not be renamed", error);
        return false;
    }
    return true;
}

} // namespace pinewhistle
