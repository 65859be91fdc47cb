// The asset reload driven as a game's test drives it: files written while the game runs, frames
// stepped, the new picture seen in the frame, kept text redrawn in the new font, a sound's handle
// playing the new sound; a file replaced by one that does not load, or by no file at all, keeps
// the old asset and says so once; a file written in two goes is taken whole; a name loaded from
// memory or unloaded since is left alone.
#include "PictureBytes.h"
#include "SdlLogCapture.h"
#include "TempDirectory.h"
#include "UnreadableFiles.h"
#include "WavFile.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/audio/Audio.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/testing/AssetEdit.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/SoundCapture.h>
#include <pinewhistle/text/FontManager.h>
#include <pinewhistle/text/TextBlock.h>
#include <pinewhistle/text/TextRenderer.h>
#include <pinewhistle/text/TextTexture.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace pinewhistle;

namespace {

// Side of each picture in pixels and also the step between pictures. Picture i is drawn at x = i *
// kSide and read back from the same place, so picture 3 covers x 12 to 15 in both.
constexpr int kSide = 4;
constexpr SDL_Color kRed{220, 20, 20, 255};
constexpr SDL_Color kGreen{20, 200, 40, 255};

// Draws the pictures of the handles it was given side by side, and a kept block and texture of
// the font "ui" when asked to.
class ReloadScene : public Scene {
public:
    // Static because the engine builds the scene through a factory and the tests never hold it.
    // The values outlive a test, so each test sets or clears the list for itself.
    static std::vector<ImageHandle> pictures;
    // Must be set before the scene is entered: OnEnter makes the label only when this is true, and
    // Render then uses the label without checking for it.
    static bool text;

    void OnEnter() override
    {
        // Both are made once here and not again in Render, so a new font reaches the frame only if
        // the kept objects follow it.
        if (text) {
            block = TextBlock("ui", "Hamburgefonts", 20, {255, 255, 255, 255});
            label.emplace(Engine::GetTextRenderer(), "ui", "Hamburgefonts", 20,
                          SDL_Color{255, 255, 255, 255});
        }
    }
    void Update(float /*dt*/) override {}
    void Render(Renderer& renderer, TextRenderer& textRenderer) override
    {
        // The handles are the ones a test took earlier, never looked up again by name. A reloaded
        // picture shows here only if the old handle leads to it.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            renderer.DrawImage(pictures[i], static_cast<float>(i * kSide), 0.0f);
        }
        // The block starts at y 8, below the pictures' four rows, and the texture at y 40. The
        // font test compares the rows 8 to 39 and 40 to 71 separately to tell which of the two
        // changed.
        if (text) {
            (void)textRenderer.Draw(block, 0, 8);
            label->Draw(renderer, 0, 40);
        }
    }

private:
    TextBlock block;
    std::optional<TextTexture> label;
};

std::vector<ImageHandle> ReloadScene::pictures;
bool ReloadScene::text = false;

// Appended, not "picture" + ...: MinGW's GCC 12 takes that operator+ for an overlapping copy
// (-Wrestrict).
std::string PictureName(std::size_t i)
{
    return std::string("picture").append(std::to_string(i));
}

// Sixteen pixels of four bytes each, 64 bytes in all, encoded as a PNG. One flat colour means that
// a single pixel read from the frame identifies the picture.
std::string SolidPng(SDL_Color color)
{
    RgbaPixels pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return EncodedPng(kSide, kSide, pixels);
}

std::string ReadAll(const fs::path& path)
{
    // Binary mode, since newline translation on some systems would change the bytes of a font
    // file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 64 by 72 window is tied to the layout: 64 pixels hold sixteen pictures of kSide in a row,
// and 72 is the lower end of the rows compared for the text texture.
EngineSettings ReloadSettings(bool reloadAssets = true)
{
    EngineSettings settings;
    settings.window.width = 64;
    settings.window.height = 72;
    settings.frame.delayMs = 0;
    settings.reloadAssets = reloadAssets;
    settings.firstScene = [] { return std::make_unique<ReloadScene>(); };
    return settings;
}

// Each picture as the frame shows it: its top-left pixel.
std::array<int, 3> Shown(const HeadlessGame& game, int index)
{
    FrameImage frame;
    std::string problem;
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed read the test continues.
    EXPECT_TRUE(game.ReadFrame(frame, problem)) << problem;
    const SDL_Color pixel = frame.Pixel(index * kSide, 0);
    return {pixel.r, pixel.g, pixel.b};
}

// Gives a colour the same type as Shown returns, so that the two can be compared and printed by
// the test macros. Alpha is left out on both sides.
std::array<int, 3> Rgb(SDL_Color color)
{
    return {color.r, color.g, color.b};
}

void Replace(const fs::path& path, const std::string& bytes)
{
    std::string problem;
    // A failed ASSERT leaves only this helper. The calling test is marked failed but goes on with
    // its next line.
    ASSERT_TRUE(AssetEdit::Replace(path.string(), AsBytes(bytes), problem)) << problem;
}

// A game drawing one red picture loaded from a file of its own.
struct OnePicture {
    // The order of the members matters: the initialiser of file writes into dir, so dir comes
    // first. Members are destroyed in reverse, so the game ends while the directory and its file
    // still exist.
    TempDirectory dir;
    fs::path file = dir.Write("hero.png", SolidPng(kRed));
    HeadlessGame game;

    explicit OnePicture(bool reloadAssets = true)
    {
        EXPECT_TRUE(game.Start(ReloadSettings(reloadAssets)));
        EXPECT_TRUE(Engine::GetImages().Load("hero", file.string()));
        ReloadScene::pictures = {Engine::GetImages().Get("hero")};
        // Draws the red picture once and gives the reload a frame to take up the file before a
        // test changes it.
        game.Step(HeadlessGame::kFrameMs);
    }
};

} // namespace

// Pins the delay exactly: still red after one step, green after two. Tests that step two frames
// after a write count on this.
TEST(AssetReload, RewrittenPictureIsDrawnInTheSecondFrameAfterTheWrite)
{
    OnePicture scene;
    ASSERT_EQ(Shown(scene.game, 0), Rgb(kRed));
    Replace(scene.file, SolidPng(kGreen));
    scene.game.Step(HeadlessGame::kFrameMs);
    EXPECT_EQ(Shown(scene.game, 0), Rgb(kRed)) << "the change is seen, not yet taken";
    scene.game.Step(HeadlessGame::kFrameMs);
    EXPECT_EQ(Shown(scene.game, 0), Rgb(kGreen)) << "it held still: loaded and drawn";
}

TEST(AssetReload, NothingIsReloadedWithTheSettingOff)
{
    OnePicture scene(false);
    Replace(scene.file, SolidPng(kGreen));
    // Four frames are twice what a reload takes with the setting on, so red here means never
    // reloaded and not merely not yet.
    scene.game.Step(HeadlessGame::kFrameMs, 4);
    EXPECT_EQ(Shown(scene.game, 0), Rgb(kRed));
}

TEST(AssetReload, NameLoadedFromMemoryOrUnloadedSinceIsNotReloaded)
{
    // A third colour keeps the outcomes apart: red would be the file as first loaded, green the
    // rewritten file, and blue the bytes given from memory.
    constexpr SDL_Color kBlue{20, 40, 220, 255};
    TempDirectory dir;
    const fs::path fromMemory = dir.Write("memory.png", SolidPng(kRed));
    const fs::path unloaded = dir.Write("unloaded.png", SolidPng(kRed));
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ReloadSettings()));
    ImageManager& images = Engine::GetImages();
    ASSERT_TRUE(images.Load("memory", fromMemory.string()));
    ASSERT_TRUE(images.Load("unloaded", unloaded.string()));
    // Both handles are taken while the names still belong to their files. The first must show blue
    // later, through the same handle.
    ReloadScene::pictures = {images.Get("memory"), images.Get("unloaded")};
    game.Step(HeadlessGame::kFrameMs);
    // Both names part from their files before the files are rewritten, so the rewrites below
    // happen to files that no name should follow any longer.
    ASSERT_TRUE(images.LoadFromMemory("memory", AsBytes(SolidPng(kBlue))));
    EXPECT_TRUE(images.Unload("unloaded"));
    Replace(fromMemory, SolidPng(kGreen));
    Replace(unloaded, SolidPng(kGreen));
    game.Step(HeadlessGame::kFrameMs, 3);
    EXPECT_EQ(Shown(game, 0), Rgb(kBlue));
    // The second picture's place is at x 4. It would turn green if the reload loaded the unloaded
    // name again.
    EXPECT_EQ(Shown(game, 1), (std::array<int, 3>{0, 0, 0})) << "nothing drawn";
}

TEST(AssetReload, PictureWrittenInTwoGoesIsTakenWhole)
{
    OnePicture scene;
    const std::string green = SolidPng(kGreen);
    SdlLogCapture log;
    // Half of the PNG's bytes, which would not load if the reload tried them now.
    Replace(scene.file, green.substr(0, green.size() / 2));
    scene.game.Step(HeadlessGame::kFrameMs);
    // The file changes again after only one frame, before it has held still, so the wait starts
    // over. Two more steps then load the complete file.
    Replace(scene.file, green);
    scene.game.Step(HeadlessGame::kFrameMs, 2);
    EXPECT_EQ(Shown(scene.game, 0), Rgb(kGreen));
    // An empty log shows that the half file was never tried, since a refused load writes a
    // message. The front() is evaluated only on failure, when there is a message to show.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

// One picture per replacement, side by side: each keeps its red and says why once.
TEST(AssetReload, FileThatNoLongerLoadsKeepsTheOldPictureAndSaysSoOnce)
{
    struct Replacement {
        const char* name;
        // Spoils the file at the path and returns whatever must stay alive to keep it spoiled, or
        // an empty pointer when nothing needs holding.
        std::function<std::shared_ptr<void>(const fs::path&)> make;
    };
    std::vector<Replacement> rows{
        {"damaged bytes",
         [](const fs::path& path) {
             Replace(path, WithGarbledImageData(SolidPng(kGreen)));
             return std::shared_ptr<void>();
         }},
        {"half a picture",
         [](const fs::path& path) {
             // The PNG signature takes 8 bytes and the header chunk 25, so a cut at 40 keeps those
             // 33 bytes and ends inside the start of the next chunk.
             Replace(path, SolidPng(kGreen).substr(0, 40));
             return std::shared_ptr<void>();
         }},
        {"deleted",
         [](const fs::path& path) {
             fs::remove(path);
             return std::shared_ptr<void>();
         }},
    };
    for (const UnreadableFile& unreadable : UnreadableFiles()) {
        // The good file is removed first because make creates its own entry at that path. The
        // function is copied into the lambda, so the row does not depend on the loop's reference.
        rows.push_back({unreadable.name, [make = unreadable.make](const fs::path& path) {
                            fs::remove(path);
                            return make(path);
                        }});
    }
    // The pictures must fit the 64 pixel window. Sixteen rows end exactly at x 64; a seventeenth
    // would be drawn and read outside the frame.
    ASSERT_LE(rows.size() * kSide, 64u);
    TempDirectory dir;
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ReloadSettings()));
    ReloadScene::pictures.clear();
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        files.push_back(dir.Write(PictureName(i) + ".png", SolidPng(kRed)));
        // Long before anything a row makes, whatever the file system's clock tick.
        fs::last_write_time(files.back(), fs::file_time_type(std::chrono::seconds(1600000000)));
        ASSERT_TRUE(Engine::GetImages().Load(PictureName(i), files.back().string()));
        ReloadScene::pictures.push_back(Engine::GetImages().Get(PictureName(i)));
    }
    game.Step(HeadlessGame::kFrameMs);
    // Keeps every spoiled file in its state through the frames below. Declared after dir and game,
    // it is released before either of them is destroyed.
    std::vector<std::shared_ptr<void>> held;
    // Starts after the first loads, so that only what the reload says is counted.
    SdlLogCapture log;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        held.push_back(rows[i].make(files[i]));
    }
    // Two frames are enough for each file to be tried. The other four would bring repeated
    // messages if a refused file were tried again every frame.
    game.Step(HeadlessGame::kFrameMs, 6);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Shown(game, static_cast<int>(i)), Rgb(kRed));
        // The closing quote after the name keeps "picture1" from also matching the message for
        // "picture10".
        const std::string refused =
            std::string("Image \"").append(PictureName(i)).append("\" not loaded from");
        EXPECT_EQ(std::count_if(log.Messages().begin(), log.Messages().end(),
                                [&](const std::string& line) { return line.starts_with(refused); }),
                  1);
    }
    // With exactly one refusal found for each row, an equal total means that nothing else was
    // logged.
    EXPECT_EQ(log.Messages().size(), rows.size());
}

TEST(AssetReload, KeptTextFollowsItsRewrittenFont)
{
    TempDirectory dir;
    const fs::path file = dir.Copy(ROBOTO_BOLD_FONT, "ui.ttf");
    ReloadScene::pictures.clear();
    ReloadScene::text = true;
    HeadlessGame game;
    EngineSettings settings = ReloadSettings();
    // The scene asks for its font by the name "ui", so the copied file is registered under it.
    // Later rewrites change the contents and leave both name and path alone.
    settings.fonts = {{"ui", file.string()}};
    ASSERT_TRUE(game.Start(settings));
    game.Step(HeadlessGame::kFrameMs);
    std::string problem;
    FrameImage roboto;
    ASSERT_TRUE(game.ReadFrame(roboto, problem)) << problem;

    Replace(file, ReadAll(DEJAVU_SANS_FONT));
    game.Step(HeadlessGame::kFrameMs, 2);
    FrameImage dejaVu;
    ASSERT_TRUE(game.ReadFrame(dejaVu, problem)) << problem;
    // Collects the red channel of the rows from top up to but not including bottom. The text is
    // white, so one channel is enough to show its shapes.
    const auto rows = [](const FrameImage& frame, int top, int bottom) {
        std::vector<int> rgb;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                rgb.push_back(frame.Pixel(x, y).r);
            }
        }
        return rgb;
    };
    EXPECT_NE(rows(roboto, 8, 40), rows(dejaVu, 8, 40)) << "the block";
    EXPECT_NE(rows(roboto, 40, 72), rows(dejaVu, 40, 72)) << "the texture";

    // Going back to the first font must give back the first picture pixel for pixel, which rules
    // out a redraw that is merely different or still holds part of the other font.
    Replace(file, ReadAll(ROBOTO_BOLD_FONT));
    game.Step(HeadlessGame::kFrameMs, 2);
    FrameImage robotoAgain;
    ASSERT_TRUE(game.ReadFrame(robotoAgain, problem)) << problem;
    EXPECT_EQ(rows(roboto, 8, 72), rows(robotoAgain, 8, 72));
}

TEST(AssetReload, SoundHandlePlaysTheRewrittenSound)
{
    TempDirectory dir;
    SoundCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.Start((dir.Path() / "played.raw").string(), problem)) << problem;
    // Two sounds made with the same first argument but different second ones, 0.5 and 0.25, so the
    // search at the end can tell which was played.
    const std::vector<float> before = StereoRamp(2400, 0.5f);
    const std::vector<float> after = StereoRamp(2400, 0.25f);
    const fs::path file = dir.Write("blip.wav", WavFile::Float(before).Bytes());
    ReloadScene::pictures.clear();
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ReloadSettings()));
    ASSERT_TRUE(Audio::Load("blip", file.string()));
    // Taken before the file is rewritten and used to play afterwards, so the new sound has to be
    // reached through the old handle.
    const SoundHandle blip = Audio::Get("blip");
    // The reload takes the file up in the frame after its load.
    game.Step(HeadlessGame::kFrameMs);
    Replace(file, WavFile::Float(after).Bytes());
    game.Step(HeadlessGame::kFrameMs, 2);
    ASSERT_TRUE(Audio::Play(blip));
    game.Step(HeadlessGame::kFrameMs);
    // Twice the lead time, turned from seconds into frames, as a margin on top of the sound's own
    // length.
    const auto lead = static_cast<std::size_t>(Audio::kLeadSeconds * 2 * SoundCapture::kFrequency);
    // Counts on from the frames already written, so earlier silence does not satisfy the wait. The
    // samples are stereo, two to a frame, hence size() / 2.
    ASSERT_TRUE(capture.WaitForFrames(capture.FramesWritten() + after.size() / 2 + lead, 10000));
    Audio::Shutdown();
    CapturedSound captured;
    ASSERT_TRUE(capture.Read(captured, problem)) << problem;
    EXPECT_TRUE(SoundCapture::Find(captured, after, 1e-6f).has_value());
    // Finding the new sound is not enough: the old one must also be absent from everything
    // captured.
    EXPECT_FALSE(SoundCapture::Find(captured, before, 1e-6f).has_value());
}
