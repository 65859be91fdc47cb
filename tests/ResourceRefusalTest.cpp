// The three registries a game loads through (fonts, pictures, sounds) refuse bad input the same
// way: one line in SDL's log naming the kind, the name, the file or "(memory)" and why, false,
// and the asset loaded earlier under that name kept. A name asked for that is not loaded is one
// line, however often it is asked for.
#include "DummyRendererTest.h"
#include "PictureBytes.h"
#include "SdlLogCapture.h"
#include "TempDirectory.h"
#include "WavFile.h"

#include "pinewhistle/audio/Audio.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/text/FontManager.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which then fails the test at its first load from memory.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string kDamaged = "not an asset of any kind";

// One registry as the table drives it: its kind's word in the line, a good asset, and its verbs.
struct Kind {
    const char* word;
    // The asset's bytes rather than a path, since the test loads the good one from memory.
    std::string good;
    std::function<bool(const std::string& path)> load;
    std::function<bool(std::span<const unsigned char> bytes)> loadFromMemory;
    // What the registry now holds under "kept", to compare before and after a refusal.
    std::function<std::string()> kept;
    // Why kDamaged is refused.
    std::string damagedReason;
};

// Gives the three registries one lifetime per test. The image manager needs the renderer that the
// base fixture makes, which fixes the order of both SetUp and TearDown.
class ResourceRefusalTest : public DummyRendererTest {
protected:
    // The base goes first, as the image manager takes its renderer. The audio hint is set here so
    // that it stands before the test's first call to Audio.
    void SetUp() override
    {
        DummyRendererTest::SetUp();
        // A device that plays nowhere, so that sounds can be decoded for it.
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
        images.emplace(renderer.GetSDLRenderer());
    }
    // Runs in the reverse order: the images go while the renderer their textures belong to still
    // exists, and the base takes that down last.
    void TearDown() override
    {
        pw::Audio::Shutdown();
        images.reset();
        DummyRendererTest::TearDown();
    }

    // The font and image functions capture this fixture, so the returned table must not be used
    // after the test that asked for it.
    std::vector<Kind> Kinds()
    {
        return {
            {"Font", FileBytes(ROBOTO_BOLD_FONT),
             [this](const std::string& path) { return fonts.Load("kept", path); },
             [this](std::span<const unsigned char> bytes) {
                 return fonts.LoadFromMemory("kept", bytes);
             },
             [this] { return std::to_string(fonts.GetFontVersion("kept")); },
             "not a usable font (damaged, or not TrueType/OpenType)"},
            {"Image", FileBytes(PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png"),
             [this](const std::string& path) { return images->Load("kept", path); },
             [this](std::span<const unsigned char> bytes) {
                 return images->LoadFromMemory("kept", bytes);
             },
             [this] {
                 // The picture's size stands for the picture: a refusal that dropped or replaced
                 // it with one of another size would change the text.
                 const pw::ImageHandle image = images->Get("kept");
                 return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
             },
             "not a picture the engine reads (unknown format)"},
            {"Sound", WavFile::Float(std::vector<float>(960, 0.25f)).Bytes(),
             [](const std::string& path) { return pw::Audio::Load("kept", path); },
             [](std::span<const unsigned char> bytes) {
                 return pw::Audio::LoadFromMemory("kept", bytes);
             },
             [] { return std::string(pw::Audio::Get("kept") ? "a sound" : "none"); },
             "is neither a WAV nor an Ogg Vorbis file"},
        };
    }

    pw::FontManager fonts;
    // Optional because the renderer it is built with exists only once SetUp has run.
    std::optional<pw::ImageManager> images;
    TempDirectory directory;
};

} // namespace

TEST_F(ResourceRefusalTest, EveryKindRefusesWithOneLineAndKeepsTheEarlierAsset)
{
    // Only the path is formed and nothing is written there, so the file is missing while its
    // folder exists.
    const std::string missing = (directory.Path() / "missing.asset").string();
    const std::string folder = directory.Path().string();
    const std::string damaged = directory.Write("damaged.asset", kDamaged).string();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.word);
        // The good asset is loaded first under the same name, so each refusal below has something
        // it could wrongly replace. It also shows that the loader accepts good bytes.
        ASSERT_TRUE(kind.loadFromMemory(AsBytes(kind.good)));
        const std::string before = kind.kept();
        // The start shared by the expected lines, for example: Font "kept" not loaded from. Each
        // case adds its path or "(memory)" and the reason.
        const std::string refused = std::string(kind.word) + " \"kept\" not loaded from ";
        struct Case {
            const char* what;
            std::function<bool()> load;
            // The whole expected line. When empty, only the start of the message is checked, up to
            // and including "(memory): ", and the reason is left open.
            std::string line;
        };
        const Case cases[] = {
            {"a missing file", [&] { return kind.load(missing); },
             refused + missing + ": no regular file there"},
            {"a directory", [&] { return kind.load(folder); },
             refused + folder + ": no regular file there"},
            {"a damaged file", [&] { return kind.load(damaged); },
             refused + damaged + ": " + kind.damagedReason},
            {"damaged bytes in memory", [&] { return kind.loadFromMemory(AsBytes(kDamaged)); },
             refused + "(memory): " + kind.damagedReason},
            {"no bytes in memory", [&] { return kind.loadFromMemory({}); }, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A new capture for each case, so the count of one below covers this load alone and
            // not the lines of earlier cases.
            SdlLogCapture log;
            EXPECT_FALSE(c.load());
            ASSERT_EQ(log.Messages().size(), 1u);
            if (!c.line.empty()) {
                EXPECT_EQ(log.Messages()[0], c.line);
            } else {
                // Searching backwards from position 0 can match only at the very start, so this is
                // a test for a prefix.
                EXPECT_EQ(log.Messages()[0].rfind(refused + "(memory): ", 0), 0u)
                    << log.Messages()[0];
            }
            EXPECT_EQ(kind.kept(), before) << "the earlier asset stays";
        }
    }
}

TEST_F(ResourceRefusalTest, ANameNotLoadedIsReportedOnceNotEveryFrame)
{
    SdlLogCapture log;
    // Fifteen lookups in three rounds must leave three lines. Get and Play share the one line for
    // the sound "lost", and GetFont adds none, so the font's line comes from Get.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(fonts.Get("Lost"));
        EXPECT_FALSE(fonts.GetFont("Lost")) << "the program's lookup writes nothing";
        EXPECT_FALSE(images->Get("lost"));
        EXPECT_FALSE(pw::Audio::Get("lost"));
        EXPECT_FALSE(pw::Audio::Play("lost"));
    }
    // Comparing the whole list also fixes the order, which is that of the first round's calls, and
    // rules out further lines.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Font \"Lost\" not found: nothing is loaded under that name",
                                  "Image \"lost\" not found: nothing is loaded under that name",
                                  "Sound \"lost\" not found: nothing is loaded under that name",
                              }));
}
