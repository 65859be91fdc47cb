// TextureLimitCases: texts sized from the font's own advances against Renderer::MaxTextureSize.
#include "TextureLimitCases.h"

#include "TextureCounter.h"
#include "pinewhistle/graphics/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Probes the texture limit with three texts: it measures one "W", derives the longest row of them
// that fits, then draws that row, a row one letter longer and a letter too tall. Each case is
// judged by the returned texture, the log lines it added and the count of living textures.
constexpr SDL_Color kWhite{255, 255, 255, 255};

struct LimitCase {
    const char* what;
    std::string text;
    int fontSize;
    bool drawn;
};

} // namespace

void ExpectTextureLimitHolds(TextRenderer& textRenderer, SDL_Renderer* renderer,
                             const SdlLogCapture& log)
{
    const int limit = Renderer::MaxTextureSize(renderer);
    ASSERT_GT(limit, 0);
    ASSERT_LE(limit, Renderer::kMaxTextureSide);
    int advance = 0;
    int height = 0;
    SDL_Texture* one = textRenderer.RenderText("Roboto", "W", 24, kWhite, &advance, &height);
    ASSERT_NE(one, nullptr);
    SDL_DestroyTexture(one);
    // Integer division rounds down to the last whole letter. With a limit of 4096 and an advance
    // of 21 it gives 195 letters, 4095 wide; one more makes 4116.
    const std::string inside(static_cast<std::size_t>(limit / advance), 'W');

    const std::vector<LimitCase> cases{
        {"just inside the width", inside, 24, true},
        {"just past the width", inside + "W", 24, false},
        {"just past the height", "i", limit + 2, false},
    };
    const std::string refusal = "Failed to create texture: Texture dimensions are limited to " +
                                std::to_string(limit) + "x" + std::to_string(limit);
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.what);
        const int liveBefore = TextureCounter::Live();
        const std::size_t linesBefore = log.Messages().size();
        int w = 0;
        int h = 0;
        SDL_Texture* texture =
            textRenderer.RenderText("Roboto", limitCase.text, limitCase.fontSize, kWhite, &w, &h);
        // The log keeps growing across cases, so only the lines added by this call are compared.
        const std::vector<std::string> lines(log.Messages().begin() +
                                                 static_cast<std::ptrdiff_t>(linesBefore),
                                             log.Messages().end());
        if (limitCase.drawn) {
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(lines.empty());
            EXPECT_LE(w, limit);
            // One more letter would not fit, which shows the text really sits at the limit: 4095 +
            // 21 is past 4096.
            EXPECT_GT(w + advance, limit);
            SDL_DestroyTexture(texture);
        } else {
            EXPECT_EQ(texture, nullptr);
            EXPECT_EQ(lines, std::vector<std::string>{refusal});
            // The measured size is written before the texture is asked for.
            EXPECT_TRUE(w > limit || h > limit) << w << " x " << h;
        }
        // Compared with the count before the case, as other textures may be alive.
        EXPECT_EQ(TextureCounter::Live(), liveBefore);
    }
}
