// What /proc tells about a running process: its resident memory and its open file descriptors.
#pragma once

#include <sys/types.h>

#include <optional>

class ProcStatus {
public:
    // VmRSS in KiB; empty when the process is gone.
    static std::optional<long> ResidentKiB(pid_t pid);
    // Entries of /proc/<pid>/fd; empty when the process is gone.
    static std::optional<int> OpenDescriptors(pid_t pid);
};
