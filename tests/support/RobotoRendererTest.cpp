// RobotoRendererTest: registers the font with its working-directory line swallowed.
#include "RobotoRendererTest.h"

using namespace pinewhistle;

// Brings the fixture up in a fixed order: the base class's SetUp first, then the font, then a text
// renderer over both, which Register and MeasureText build on.
void RobotoRendererTest::SetUp()
{
    DummyRendererTest::SetUp();
    testing::internal::CaptureStdout();
    const bool registered = fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT);
    // Capture ends before the assertion, so a failure is still printed.
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(registered);
    // Replaces the member that was constructed on two null pointers.
    textRenderer = TextRenderer(renderer.GetSDLRenderer(), &fonts);
}

void RobotoRendererTest::Register(const std::string& name, const std::string& path)
{
    testing::internal::CaptureStdout();
    const bool registered = fonts.LoadFont(name, path);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(registered) << path;
}

void RobotoRendererTest::MeasureText(const std::string& text, int size, int& w, int& h)
{
    SDL_Texture* texture =
        textRenderer.RenderText("Roboto", text, size, {255, 255, 255, 255}, &w, &h);
    ASSERT_NE(texture, nullptr);
    SDL_DestroyTexture(texture);
}
