// A full disk for one process, as root too and without mounting anything: RLIMIT_FSIZE lowered
// for as long as the object lives (writes past it fail with EFBIG; SIGXFSZ is ignored so that
// they fail instead of ending the process). POSIX only.
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
    void (*signalBefore)(int) = nullptr;
};
