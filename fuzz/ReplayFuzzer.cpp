// libFuzzer target for the kit's replay reader: the fuzzed bytes are read as a replay file's
// text, and what is accepted is written and read again, which must give the same replay.
#include "pinewhistle/testing/Replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace pinewhistle;

namespace {

// The input with the end line its body calls for (the frames counted as the reader counts
// them, its hash), so that mutated bodies reach the reader's acceptance as well as its checks.
std::string Sealed(std::string_view body)
{
    std::size_t frames = 0;
    for (std::size_t at = body.find("\nframe "); at != std::string_view::npos;
         at = body.find("\nframe ", at + 1)) {
        ++frames;
    }
    std::uint32_t hash = 2166136261u;
    for (const char byte : body) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    char end[40];
    std::snprintf(end, sizeof end, "end %zu %08x\n", frames, static_cast<unsigned>(hash));
    return std::string(body) + end;
}

// The kit reads what it writes: a replay it accepted comes back whole from its own text.
void ReadBackWhatIsWritten(const Replay& read)
{
    Replay again;
    std::string problem;
    if (!Replay::FromText(read.ToText(), again, problem) || !(again == read)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& candidate : {std::string(text), Sealed(text)}) {
        Replay read;
        std::string problem;
        if (Replay::FromText(candidate, read, problem)) {
            ReadBackWhatIsWritten(read);
        }
    }
    return 0;
}
