// ByteOrder: each reader takes its bytes in its own order, and a top byte of 0x80 or more reads as
// a large unsigned number, never sign-extended.
#include "core/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pinewhistle {
namespace {

TEST(ByteOrder, EachReaderTakesItsOwnOrderAndNoSign)
{
    const unsigned char bytes[] = {0xFE, 0x01, 0x02, 0x84};
    struct Case {
        const char* name;
        std::uint32_t read;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"big-endian 16", ReadBe16(bytes), 0xFE01},
        {"big-endian 32", ReadBe32(bytes), 0xFE010284},
        {"little-endian 16", ReadLe16(bytes + 2), 0x8402},
        {"little-endian 32", ReadLe32(bytes), 0x840201FE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read, c.expected);
    }
}

} // namespace
} // namespace pinewhistle
