// The texture limit on a GPU renderer: SDL's OpenGL renderer in a real X11 window on a private
// Xvfb (Mesa), which reports a limit of its own.
#include "OpenGlRendererTest.h"
#include "SdlLogCapture.h"
#include "TextureLimitCases.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

TEST_F(OpenGlRendererTest, TextsPastTheRenderersLimitAreRefusedBeforeDrawing)
{
    const Sint64 reported = SDL_GetNumberProperty(SDL_GetRendererProperties(renderer),
                                                  SDL_PROP_RENDERER_MAX_TEXTURE_SIZE_NUMBER, 0);
    EXPECT_GT(reported, 0) << "the OpenGL renderer reports its limit";
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    testing::internal::GetCapturedStdout();
    TextRenderer textRenderer(renderer, &fonts);
    const SdlLogCapture log;
    ExpectTextureLimitHolds(textRenderer, renderer, log);
}
