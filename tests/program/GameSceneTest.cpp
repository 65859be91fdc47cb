// The program's scene: order of its objects, its caption request and what it leaves behind.
#include "GameScene.h"

#include "RobotoRendererTest.h"
#include "TextureCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;
using program::GameScene;

namespace {

// Holds a reference to the shared log and writes to it even from its destructor, so the log must
// outlive each object.
class RecordingObject : public SceneObject {
public:
    RecordingObject(int objectId, std::vector<std::string>& sharedLog)
        : id(objectId), log(sharedLog)
    {}
    ~RecordingObject() override { log.push_back("destroy " + std::to_string(id)); }
    void Update(float dt) override
    {
        // std::to_string prints a float with six decimals, so 0.5 appears as "0.500000" in the
        // expected lines.
        log.push_back("update " + std::to_string(id) + " " + std::to_string(dt));
    }
    // Logs which render pair it received and how many textures existed by then, so the test
    // can see that the caption is made only after the last object has rendered.
    void Render(Renderer& renderer, TextRenderer& textRenderer) override
    {
        // A small red mark per object, at x = 310, 320 and 330 for ids 1 to 3. This keeps the
        // marks clear of the area left of x = 290 that the caption test expects to be black.
        renderer.DrawRect(300 + 10 * id, 150, 5, 5, {255, 0, 0, 255});
        log.push_back("render " + std::to_string(id) + " textures " +
                      std::to_string(TextureCounter::Created()));
        // Addresses are kept so that the test can check identity: the objects must receive the
        // caller's own pair.
        renderers.push_back({&renderer, &textRenderer});
    }

    std::vector<std::pair<Renderer*, TextRenderer*>> renderers;

private:
    int id;
    std::vector<std::string>& log;
};

using GameSceneTest = RobotoRendererTest;

} // namespace

TEST(GameScene, ObjectsRunInOrderOfAdditionAndDieFirstAddedFirst)
{
    // Declared outside the inner block so that it is still alive when the scene's destructor makes
    // the objects write to it.
    std::vector<std::string> log;
    {
        GameScene scene;
        for (int id = 1; id <= 3; ++id) {
            scene.AddObject(std::make_unique<RecordingObject>(id, log));
        }
        for (int i = 0; i < 3; ++i) {
            scene.OnEnter();
            scene.OnExit();
        }
        EXPECT_TRUE(log.empty()) << "entering and exiting touch no object";
        scene.Update(0.5f);
        EXPECT_EQ(log, (std::vector<std::string>{"update 1 0.500000", "update 2 0.500000",
                                                 "update 3 0.500000"}));
        // Only the destruction entries should remain for the check after the block.
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 1", "destroy 2", "destroy 3"}));
}

TEST_F(GameSceneTest, RendersObjectsThenDrawsItsCaptionBelowTheCounter)
{
    // Named apart from the fixture's own log, which is checked at the end. It is declared before
    // the scene so that it is destroyed after the objects that write to it.
    std::vector<std::string> calls;
    GameScene scene;
    std::vector<RecordingObject*> objects;
    for (int id = 1; id <= 3; ++id) {
        auto object = std::make_unique<RecordingObject>(id, calls);
        // The raw pointer is taken before ownership moves to the scene; it stays usable because
        // the scene keeps its objects while the test runs.
        objects.push_back(object.get());
        scene.AddObject(std::move(object));
    }
    int w = 0;
    int h = 0;
    // The byte E4 is "ä" in Latin-1, one byte rather than UTF-8's two. The escape ends at "u",
    // which is not a hexadecimal digit. The measured size sets the areas checked below.
    MeasureText("GameScene l\xE4uft!", 10, w, h);

    renderer.Clear();
    // Taken after measuring, so textures made by MeasureText do not count. It is kept as text to
    // be joined into the expected log lines.
    const std::string before = std::to_string(TextureCounter::Created());
    scene.Render(renderer, textRenderer);
    EXPECT_EQ(calls, (std::vector<std::string>{"render 1 textures " + before,
                                               "render 2 textures " + before,
                                               "render 3 textures " + before}));
    EXPECT_EQ(std::to_string(TextureCounter::Created() - 1), before) << "then one caption";
    for (const RecordingObject* object : objects) {
        const std::vector<std::pair<Renderer*, TextRenderer*>> samePair = {
            {&renderer, &textRenderer}};
        EXPECT_EQ(object->renderers, samePair);
    }
    EXPECT_GT(LitPixelsIn(0, 30, w, h), 20) << "the caption at (0, 30)";
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, 30), 0) << "the counter's corner stays free";
    // Starts right under the caption and stops at x = 290, short of the first red mark at 310.
    EXPECT_EQ(LitPixelsIn(0, 30 + h, 290, kHeight - 30 - h), 0);
    EXPECT_EQ(PixelAt(310, 150), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GameSceneTest, EveryRenderRequestsTheCaptionOnceAndKeepsNoTexture)
{
    GameScene scene;
    const int createdBefore = TextureCounter::Created();
    const int liveBefore = TextureCounter::Live();
    for (int frame = 0; frame < 5; ++frame) {
        scene.Render(renderer, textRenderer);
        // One new texture per frame: after the first frame the difference is 1, after the fifth it
        // is 5. The live count must return to its starting value each time.
        EXPECT_EQ(TextureCounter::Created() - createdBefore, frame + 1);
        EXPECT_EQ(TextureCounter::Live(), liveBefore) << "the caption texture died in its frame";
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GameSceneTest, KeepsRunningWithoutItsFont)
{
    // The renderer is real and only the font manager is empty, so the font lookup is the one thing
    // that fails.
    FontManager noFonts;
    TextRenderer withoutFonts(renderer.GetSDLRenderer(), &noFonts);
    GameScene scene;
    for (int frame = 0; frame < 3; ++frame) {
        scene.Update(0.016f);
        renderer.Clear();
        scene.Render(renderer, withoutFonts);
    }
    // One message for each of the three rendered frames; Update adds none.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>(3, "Font not found!")));
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
}
