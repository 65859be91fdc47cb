// The colour, alpha modulation and blend mode SDL holds for a texture are always the last ones
// asked for, on a tracked page (where a repeat sets nothing) as on any other texture, and a
// page tracked again reads what SDL holds rather than trusting what it kept before.
#include "graphics/TextureState.h"

#include "DummyRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

struct Held {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    bool operator==(const Held&) const = default;
};

Held Read(SDL_Texture* texture)
{
    Held held;
    SDL_GetTextureColorMod(texture, &held.r, &held.g, &held.b);
    SDL_GetTextureAlphaMod(texture, &held.a);
    SDL_GetTextureBlendMode(texture, &held.blend);
    return held;
}

class TextureStateTest : public DummyRendererTest {
protected:
    SDL_Texture* Make()
    {
        SDL_Texture* made = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_ABGR8888,
                                              SDL_TEXTUREACCESS_STATIC, 8, 8);
        EXPECT_NE(made, nullptr) << SDL_GetError();
        return made;
    }
};

struct Step {
    std::string what;
    std::function<void(SDL_Texture*)> apply;
    Held expected;
};

// Each step changes one thing or repeats the last: what SDL holds after it is the expected.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"tinted, additive",
         [](SDL_Texture* t) {
             TextureState::Set(t, {10, 20, 30, 40}, SDL_BLENDMODE_ADD);
         },
         {10, 20, 30, 40, SDL_BLENDMODE_ADD}},
        {"the same again",
         [](SDL_Texture* t) {
             TextureState::Set(t, {10, 20, 30, 40}, SDL_BLENDMODE_ADD);
         },
         {10, 20, 30, 40, SDL_BLENDMODE_ADD}},
        {"colour alone, as text sets it",
         [](SDL_Texture* t) { TextureState::SetColor(t, 200, 100, 50); },
         {200, 100, 50, 40, SDL_BLENDMODE_ADD}},
        {"blend alone",
         [](SDL_Texture* t) { TextureState::SetBlend(t, SDL_BLENDMODE_MOD); },
         {200, 100, 50, 40, SDL_BLENDMODE_MOD}},
        {"untinted, alpha",
         [](SDL_Texture* t) {
             TextureState::Set(t, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
         },
         {255, 255, 255, 255, SDL_BLENDMODE_BLEND}},
        {"the same after triangles from it",
         [](SDL_Texture* t) {
             TextureState::DrawnAsTriangles(t);
             TextureState::Set(t, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
         },
         {255, 255, 255, 255, SDL_BLENDMODE_BLEND}},
        {"alpha alone changes",
         [](SDL_Texture* t) {
             TextureState::Set(t, {255, 255, 255, 7}, SDL_BLENDMODE_BLEND);
         },
         {255, 255, 255, 7, SDL_BLENDMODE_BLEND}},
    };
    return steps;
}

TEST_F(TextureStateTest, SDLHoldsWhatWasAskedLastOnTrackedAndUntrackedTextures)
{
    for (const bool tracked : {true, false}) {
        SDL_Texture* texture = Make();
        if (tracked) {
            TextureState::Track(texture);
        }
        for (const Step& step : Steps()) {
            SCOPED_TRACE(step.what + (tracked ? " (tracked)" : " (untracked)"));
            step.apply(texture);
            EXPECT_EQ(Read(texture), step.expected);
        }
        TextureState::Forget(texture);
        SDL_DestroyTexture(texture);
    }
}

TEST_F(TextureStateTest, TrackingAgainReadsWhatWasSetOutsideIt)
{
    SDL_Texture* texture = Make();
    TextureState::Track(texture);
    TextureState::Set(texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    // Set past the tracking, as a texture made again at the same address would start.
    SDL_SetTextureColorMod(texture, 1, 2, 3);
    SDL_SetTextureAlphaMod(texture, 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    TextureState::Track(texture);
    TextureState::Set(texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(Read(texture), (Held{255, 255, 255, 255, SDL_BLENDMODE_BLEND}));
    TextureState::Forget(texture);
    SDL_DestroyTexture(texture);
}

TEST_F(TextureStateTest, AForgottenTextureIsSetAsAsked)
{
    SDL_Texture* texture = Make();
    TextureState::Track(texture);
    TextureState::Set(texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    TextureState::Forget(texture);
    SDL_SetTextureColorMod(texture, 1, 2, 3);
    TextureState::Set(texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(Read(texture), (Held{255, 255, 255, 255, SDL_BLENDMODE_BLEND}));
    SDL_DestroyTexture(texture);
}

} // namespace
