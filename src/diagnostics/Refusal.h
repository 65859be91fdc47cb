// The one line a game gets for a resource that was refused, the same for every kind (fonts,
// pictures, sounds, music): what was refused, from which file or "(memory)", and why, in English,
// through SDL's log (which a Diagnostics sink receives).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

namespace pinewhistle {

// What LoadFromMemory names instead of a file.
inline constexpr const char* kMemorySource = "(memory)";

// Why bytes handed over in memory are refused at a size limit: "<limit in MiB> MiB or larger".
std::string TooLargeInMemory(std::uintmax_t limit);

// "<kind> "<name>" not loaded from <source>: <reason>", without its line end.
std::string RefusalLine(const char* kind, const std::string& name, const std::string& source,
                        const std::string& reason);
// Writes RefusalLine's line to SDL's log.
void LogRefusal(const char* kind, const std::string& name, const std::string& source,
                const std::string& reason);

// Writes "<kind> "<name>" not found: nothing is loaded under that name" to SDL's log the first
// time name is reported into reported, nothing later: a lookup made every frame writes one line,
// not one a frame.
void ReportMissingOnce(const char* kind, const std::string& name,
                       std::unordered_set<std::string>& reported);

} // namespace pinewhistle
