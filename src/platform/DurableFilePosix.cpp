// DurableFile on POSIX (Linux, and the browser's file system under Emscripten): stat before
// open, a non-blocking open checked again with fstat, write + fsync + rename + fsync of the folder.
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pinewhistle {

namespace {

std::string Why(const char* what)
{
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a file";
    }
    return "not a regular file";
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Gives the descriptor up to the caller, who closes it.
    int Release() { return std::exchange(fd, -1); }
    // Closes now, for the close's own result: on some file systems a failed write shows there.
    bool Close()
    {
        const int closing = fd;
        fd = -1;
        return close(closing) == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::span<const unsigned char> bytes, std::string& reason)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            reason = Why("could not be written");
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The folder holding path: its entry for the renamed file reaches the disk only with the
// folder's own fsync. The browser's file system is persisted as a whole instead (BrowserStorage).
bool SyncFolderOf(const std::string& path, std::string& reason)
{
#ifdef __EMSCRIPTEN__
    (void)path;
    (void)reason;
    return true;
#else
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // File systems that cannot sync a folder (EINVAL) keep their entries by other means.
    if (dir.Get() < 0 || (fsync(dir.Get()) != 0 && errno != EINVAL)) {
        reason = Why("was renamed, but its folder could not be synced");
        return false;
    }
    return true;
#endif
}

// Opens the path to read without blocking (a FIFO must not hang the caller) and answers the
// descriptor when it names a regular file, with its status in info; otherwise -1 and why.
int OpenRegularToRead(const std::string& path, struct stat& info, std::string& reason)
{
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
        reason = Why("could not be opened");
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = KindOf(info.st_mode);
        return -1;
    }
    return file.Release();
}

} // namespace

PathInfo LookAt(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return {PathKind::Missing, 0, {}};
        }
        return {PathKind::Unknown, 0, Why("could not be looked at")};
    }
    if (!S_ISREG(info.st_mode)) {
        return {PathKind::NotAFile, 0, KindOf(info.st_mode)};
    }
    return {PathKind::File, static_cast<std::uint64_t>(info.st_size), {}};
}

bool CanOpenToRead(const std::string& path, std::string& reason)
{
    struct stat info {};
    const Descriptor file(OpenRegularToRead(path, info, reason));
    return file.Get() >= 0;
}

bool ReadWholeFile(const std::string& path, std::uint64_t limit, std::vector<unsigned char>& bytes,
                   std::string& reason)
{
    struct stat info {};
    const Descriptor file(OpenRegularToRead(path, info, reason));
    if (file.Get() < 0) {
        return false;
    }
    // One byte past the limit is asked for, so that a file that grew since is seen to be too large.
    std::vector<unsigned char> read(static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), limit) + 1));
    std::size_t done = 0;
    while (done < read.size()) {
        const ssize_t got = ::read(file.Get(), read.data() + done, read.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = Why("could not be read");
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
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
    // Non-blocking and without following a link: a FIFO or link left at the temporary name is
    // refused, never waited on or written through.
    Descriptor file(open(temporary.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = file.Get() < 0 ? Why("its temporary file could not be made")
                                : "its temporary file's name holds something else";
        return false;
    }
    const bool written = WriteAll(file.Get(), bytes, reason);
    if (!written || fsync(file.Get()) != 0 || !file.Close()) {
        if (written) {
            reason = Why("could not be flushed to the disk");
        }
        unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = Why("could not be renamed into place");
        unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(path, reason);
}

bool RenameDurably(const std::string& from, const std::string& to, std::string& reason)
{
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0 || errno != ENOENT) {
        reason = "its new name is taken";
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        reason = Why("could not be renamed");
        return false;
    }
    return SyncFolderOf(to, reason);
}

} // namespace pinewhistle
