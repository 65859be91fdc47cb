// Refusal lines and the once-per-name report of names not loaded.
#include "diagnostics/Refusal.h"

#include <SDL3/SDL_log.h>

namespace pinewhistle {

std::string TooLargeInMemory(std::uintmax_t limit)
{
    // The shift drops the remainder: 1572864 bytes, one and a half MiB, reads as 1.
    return std::to_string(limit >> 20) + " MiB or larger";
}

std::string RefusalLine(const char* kind, const std::string& name, const std::string& source,
                        const std::string& reason)
{
    return std::string(kind) + " \"" + name + "\" not loaded from " + source + ": " + reason;
}

void LogRefusal(const char* kind, const std::string& name, const std::string& source,
                const std::string& reason)
{
    // Passed as an argument, not as the format, so a percent sign in a name stays literal.
    SDL_Log("%s", RefusalLine(kind, name, source, reason).c_str());
}

void ReportMissingOnce(const char* kind, const std::string& name,
                       std::unordered_set<std::string>& reported)
{
    // Insertion succeeds only for a name not yet in the set; kind is not part of the key, so kinds
    // sharing a set silence each other.
    if (reported.insert(name).second) {
        SDL_Log("%s \"%s\" not found: nothing is loaded under that name", kind, name.c_str());
    }
}

} // namespace pinewhistle
