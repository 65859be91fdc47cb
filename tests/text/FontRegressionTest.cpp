// The inputs that once crashed the font fuzzer, kept as recipes in tests/fonts-regression/: each
// is rebuilt from its seed font, then either refused by the registry or registered and
// rasterised, every byte value at several sizes, without a fault (the sanitizer build turns any
// stray read into a failure here).
#include "pinewhistle/text/FontManager.h"
#include "text/TextRasterizer.h"

#include "ByteValues.h"
#include "TempDirectory.h"
#include "text/FontRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The seed fonts a recipe can name, by file name.
fs::path SeedFont(const std::string& name)
{
    for (const fs::path seed : {ROBOTO_BOLD_FONT, DEJAVU_SANS_FONT, NIMBUS_SANS_OTF_FONT}) {
        if (seed.filename() == name) {
            return seed;
        }
    }
    ADD_FAILURE() << "unknown seed font " << name;
    return {};
}

// Concatenates the recipe's copied ranges of its base font and its literal bytes.
std::string FromRecipe(const fs::path& recipe)
{
    std::istringstream lines(ReadWhole(recipe));
    std::string base;
    std::string bytes;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string op;
        fields >> op;
        if (op == "base") {
            std::string name;
            fields >> name;
            base = ReadWhole(SeedFont(name));
        } else if (op == "copy") {
            std::size_t offset = 0;
            std::size_t length = 0;
            fields >> offset >> length;
            EXPECT_LE(offset + length, base.size()) << line;
            bytes += base.substr(offset, length);
        } else if (op == "bytes") {
            std::string hex;
            fields >> hex;
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
                bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            }
        } else {
            EXPECT_TRUE(op.empty() || op.front() == '#') << line;
        }
    }
    return bytes;
}

} // namespace

TEST(FontRegression, EveryFormerCrasherIsRefusedOrDrawnSafely)
{
    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(PINEWHISTLE_SOURCE_DIR) / "tests" / "fonts-regression")) {
        if (entry.path().extension() == ".recipe") {
            recipes.push_back(entry.path());
        }
    }
    ASSERT_FALSE(recipes.empty());
    const TempDirectory dir;
    const std::string text = AllByteValues();
    for (const fs::path& recipe : recipes) {
        SCOPED_TRACE(recipe.filename().string());
        const fs::path input = dir.Write(recipe.stem().string(), FromRecipe(recipe));
        FontManager fonts;
        testing::internal::CaptureStdout();
        const bool registered = fonts.LoadFont("Crasher", input.string());
        testing::internal::GetCapturedStdout();
        if (!registered) {
            EXPECT_EQ(FontRecord::Find(fonts, "Crasher"), nullptr);
            continue;
        }
        for (const int fontSize : {1, 13, 40, 200}) {
            TextBitmap bitmap;
            static_cast<void>(TextRasterizer::Rasterize(*FontRecord::Find(fonts, "Crasher"), text,
                                                        fontSize, {255, 255, 255, 255}, bitmap));
        }
    }
}
