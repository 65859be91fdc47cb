// Utf8View: every string form a game holds gives the same bytes, with no copy, and a null
// pointer of either character type is the empty text.
#include "pinewhistle/core/Utf8View.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using pinewhistle::Utf8View;

namespace {

TEST(Utf8View, EveryStringFormIsTheSameBytesWithoutACopy)
{
    const std::string chars = "Zo\xC3\xAB \xC5\x81ukasz";
    const std::u8string units = u8"Zoë Łukasz";
    const std::u8string_view expected = units;
    const std::vector<std::pair<const char*, Utf8View>> forms = {
        {"std::string", chars},
        {"std::string_view", std::string_view(chars)},
        {"const char*", chars.c_str()},
        {"std::u8string", units},
        {"std::u8string_view", std::u8string_view(units)},
        {"const char8_t*", units.c_str()},
        {"a u8 literal", u8"Zoë Łukasz"},
    };
    for (const auto& [what, view] : forms) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(std::u8string_view(view) == expected);
        EXPECT_EQ(view.Chars(), chars);
    }
    // The view is the caller's characters themselves.
    EXPECT_EQ(Utf8View(chars).Chars().data(), chars.data());
}

TEST(Utf8View, NullIsTheEmptyText)
{
    EXPECT_TRUE(std::u8string_view(Utf8View(static_cast<const char*>(nullptr))).empty());
    EXPECT_TRUE(std::u8string_view(Utf8View(static_cast<const char8_t*>(nullptr))).empty());
    EXPECT_TRUE(std::u8string_view(Utf8View()).empty());
}

} // namespace
