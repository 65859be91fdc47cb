// FuzzedFont: what both font fuzz targets do before their own part.
#include "FuzzedFont.h"
#include "text/FontRecord.h"

#include <iostream>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Every accepted font prints the working directory; a campaign prints millions of them.
    std::cout.rdbuf(nullptr);
    return 0;
}

const stbtt_fontinfo* RegisterFuzzedFont(pinewhistle::FontManager& fonts, const std::uint8_t* data,
                                         std::size_t size)
{
    const MemoryFile file(data, size);
    return fonts.LoadFont("Fuzzed", file.Path()) ? pinewhistle::FontRecord::Find(fonts, "Fuzzed")
                                                 : nullptr;
}
