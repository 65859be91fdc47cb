// ProcStatus: reads /proc/<pid>/status and lists /proc/<pid>/fd.
#include "ProcStatus.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::filesystem::path ProcDirectory(pid_t pid)
{
    return std::filesystem::path("/proc") / std::to_string(pid);
}

} // namespace

std::optional<long> ProcStatus::ResidentKiB(pid_t pid)
{
    std::ifstream status(ProcDirectory(pid) / "status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind limited to position 0 is a prefix test. Past those six characters, >> skips the
        // padding and stops at the unit: "VmRSS:   5120 kB" gives 5120.
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = 0;
            fields >> kib;
            return kib;
        }
    }
    // Also reached when the file cannot be opened, since getline then fails at once.
    return std::nullopt;
}

std::optional<int> ProcStatus::OpenDescriptors(pid_t pid)
{
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty result instead of an
    // exception.
    std::filesystem::directory_iterator entries(ProcDirectory(pid) / "fd", error);
    if (error) {
        return std::nullopt;
    }
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}
