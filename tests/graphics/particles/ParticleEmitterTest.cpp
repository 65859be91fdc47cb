// Particle emitters on the dummy driver's software renderer: their batch against raw SDL drawing
// the same quads in SDL's own blend modes, from the shared page and without a picture; through a
// camera; culled outside the view; made, moved and lost as their settings say; corrected
// settings; no memory asked for in a frame once warmed up.
#include "pinewhistle/graphics/particles/ParticleEmitter.h"
#include "pinewhistle/graphics/Camera2D.h"
#include "pinewhistle/graphics/Renderer.h"

#include "AllocationCounter.h"
#include "BlendCases.h"
#include "DrawCallCounter.h"
#include "ImageRendererTest.h"
#include "ParticleQuads.h"
#include "SdlLogCapture.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Drawn 24 units wide, the 12 by 8 picture becomes 24 by 16, twice its size both ways, so each
// texel fills a whole 2 by 2 block of pixels.
constexpr int kPictureWidth = 12;
constexpr int kPictureHeight = 8;
// The two ends differ in every channel, alpha included, so a blend that skips or swaps a channel
// shows in the frame. The fade ends at alpha 0.
constexpr SDL_Color kBorn{255, 200, 100, 200};
constexpr SDL_Color kDying{40, 100, 250, 0};

// Still particles of 24 units across, living 2 s, fading from kBorn to kDying.
EmitterSettings Still()
{
    // Each range has equal ends, which leaves nothing to the random numbers. Fields not set here
    // keep their defaults, and the tests below count on those to leave a particle unturned and in
    // place.
    EmitterSettings settings;
    settings.lifetime = {2.0f, 2.0f};
    settings.startSize = {24.0f, 24.0f};
    settings.endSize = {24.0f, 24.0f};
    settings.startColor = kBorn;
    settings.endColor = kDying;
    return settings;
}

// The first two places are 10 apart both ways, so their quads overlap at either height drawn and
// the blending of one particle over another is compared too. The third touches the first along x =
// 112.
const SDL_FPoint kPlaces[] = {{100.0f, 80.0f}, {110.0f, 90.0f}, {124.0f, 72.0f}};

// One particle at each of kPlaces.
void BurstAtPlaces(ParticleEmitter& emitter)
{
    // The emitter is moved between bursts, so this spreads the particles only in world space,
    // where those already made stay behind. In local space all three would end up at the last
    // place.
    for (const SDL_FPoint& place : kPlaces) {
        emitter.SetPosition(place);
        ASSERT_EQ(emitter.Burst(1), 1);
    }
}

// Adds a second copy of the picture to the base fixture, in a texture of its own. The emitter
// draws "spark" through the image manager while the raw SDL drawing uses this texture, so the two
// frames reach the same pixels by separate ways.
class ParticleEmitterTest : public ImageRendererTest {
protected:
    void SetUp() override
    {
        ImageRendererTest::SetUp();
        ASSERT_TRUE(Load("spark", kPictureWidth, kPictureHeight, 5));
        // Needs the renderer, so the base fixture's SetUp has to come first.
        own = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                SDL_TEXTUREACCESS_STATIC, kPictureWidth, kPictureHeight);
        ASSERT_NE(own, nullptr) << SDL_GetError();
        // The same size and the same last argument, 5, as in the Load of "spark" above. Change one
        // without the other and the comparison frames no longer show the same picture.
        const RgbaPixels pixels = PatternPixels(kPictureWidth, kPictureHeight, 5);
        ASSERT_TRUE(SDL_UpdateTexture(own, nullptr, pixels.data(), kPictureWidth * 4));
        // SDL gives a new texture linear filtering, which would mix neighbouring texels at twice
        // the size and differ from the frame it is compared with.
        SDL_SetTextureScaleMode(own, SDL_SCALEMODE_NEAREST);
    }
    void TearDown() override
    {
        // Before the base fixture's teardown, because an SDL texture belongs to its renderer and
        // is freed with it.
        SDL_DestroyTexture(own);
        ImageRendererTest::TearDown();
    }

    // The whole window after clearing to a background and drawing.
    std::vector<Uint32> Drawn(const std::function<void()>& draw)
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        // A coloured background rather than black: a mode that multiplies by what is already there
        // would leave black as black whatever the particles were.
        SDL_SetRenderDrawColor(sdl, 60, 120, 200, 255);
        SDL_RenderClear(sdl);
        draw();
        return FrameWords();
    }

    // Lit pixels' bounding box centre, of those unlike the background.
    SDL_FPoint LitCentre()
    {
        // The box starts inside out, so the first lit pixel sets all four sides. With nothing lit
        // the result is a point near the middle of the window, not an error.
        float left = kWidth;
        float right = -1;
        float top = kHeight;
        float bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (PixelAt(x, y) != kOpaqueBlack) {
                    left = std::min(left, static_cast<float>(x));
                    // A pixel covers x to x + 1, hence the 1 on the far sides. A square 2 wide
                    // centred on 210 lights columns 209 and 210, giving (209 + 211) / 2 = 210.
                    right = std::max(right, static_cast<float>(x + 1));
                    top = std::min(top, static_cast<float>(y));
                    bottom = std::max(bottom, static_cast<float>(y + 1));
                }
            }
        }
        return {(left + right) / 2, (top + bottom) / 2};
    }

    // Null until made, since gtest runs TearDown even when a fatal assertion ends SetUp early.
    SDL_Texture* own = nullptr;
};

// The colour a quarter through the life, as the emitter blends it.
SDL_FColor AQuarterThrough()
{
    // Red goes from 255 to 40, so a quarter through it is 255 - 215 * 0.25 = 201.25, and alpha is
    // 200 - 50 = 150. The result stays in floats and is scaled to SDL_FColor's 0 to 1, with no
    // rounding to bytes on the way.
    const auto at = [](Uint8 from, Uint8 to) {
        return (static_cast<float>(from) + (static_cast<float>(to) - from) * 0.25f) / 255.0f;
    };
    return {at(kBorn.r, kDying.r), at(kBorn.g, kDying.g), at(kBorn.b, kDying.b),
            at(kBorn.a, kDying.a)};
}

// Every channel within 1: the page and the picture's own texture are sampled at texture
// coordinates of different sizes.
int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
{
    // Frames of different sizes count as one difference from the start, so they can never pass as
    // equal, even if one is empty.
    int differing = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Channels are compared byte by byte, as a difference of whole words would let one
            // channel borrow from the next. A pixel counts once however many of its channels
            // differ.
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xffu) -
                         static_cast<int>((b[i] >> shift) & 0xffu)) > 1) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

TEST_F(ParticleEmitterTest, BlendsAsSdlDrawingTheSameQuadsInOneCallInEachMode)
{
    const ImageHandle spark = images->Get("spark");
    for (const bool pictured : {true, false}) {
        for (const BlendCase& blend : kBlendCases) {
            SCOPED_TRACE(std::string(blend.name) + (pictured ? ", a picture" : ", squares"));
            EmitterSettings settings = Still();
            settings.blend = blend.mode;
            ParticleEmitter emitter(settings);
            BurstAtPlaces(emitter);
            // Half a second of a 2 s life is the quarter that AQuarterThrough works out.
            emitter.Update(0.5f);
            // Left on a mode other than the default to show that the emitter draws in its own
            // settings' mode and then restores the renderer's.
            renderer.SetBlendMode(BlendMode::Multiply);
            const int callsBefore = DrawCallCounter::Geometry();
            const std::vector<Uint32> engine = Drawn([&] {
                if (pictured) {
                    emitter.Draw(renderer, spark);
                } else {
                    emitter.Draw(renderer);
                }
            });
            // Three particles, one geometry call: the batch must not be split per particle.
            EXPECT_EQ(DrawCallCounter::Geometry() - callsBefore, 1);
            EXPECT_EQ(renderer.GetBlendMode(), BlendMode::Multiply) << "the mode put back";
            renderer.SetBlendMode(BlendMode::Alpha);
            // The particle's size is its width, and the height follows the picture: 24 * 8 / 12 =
            // 16. Without a picture it is a square.
            const SDL_FPoint size{24.0f, pictured ? 16.0f : 24.0f};
            const std::vector<Uint32> raw = Drawn([&] {
                DrawRawQuads(renderer.GetSDLRenderer(), kPlaces, size, AQuarterThrough(),
                             pictured ? own : nullptr, blend.sdl);
            });
            EXPECT_EQ(Differing(engine, raw), 0);
        }
    }
}

TEST_F(ParticleEmitterTest, ARegionOfThePictureIsDrawnInItsProportions)
{
    EmitterSettings settings = Still();
    // A 4 by 8 region is twice as high as wide, so at 24 units wide it is drawn 48 high. Using the
    // whole picture's proportions would give 16.
    settings.region = SDL_Rect{4, 0, 4, 8};
    ParticleEmitter emitter(settings);
    emitter.SetPosition({200.0f, 100.0f});
    ASSERT_EQ(emitter.Burst(1), 1);
    renderer.Clear();
    emitter.Draw(renderer, images->Get("spark"));
    // The whole window and then the expected rectangle, 188 to 212 by 76 to 124 around (200, 100),
    // hold the same count, so nothing is lit outside the rectangle.
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 24 * 48);
    EXPECT_EQ(LitPixelsIn(188, 76, 24, 48), 24 * 48);
    // Starts at x = 40, past the picture's 12 columns.
    settings.region = SDL_Rect{40, 0, 4, 8};
    emitter.SetSettings(settings);
    renderer.Clear();
    emitter.Draw(renderer, images->Get("spark"));
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0) << "a region off the picture";
    renderer.Clear();
    emitter.Draw(renderer, images->Get("never loaded"));
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0) << "the empty handle";
}

TEST_F(ParticleEmitterTest, ThroughTheCameraTheBatchIsWhereTheCameraSeesEachCorner)
{
    Camera2D camera;
    // World point (110, 80) is seen at the origin, (200, 100), in the middle of the particles, so
    // zoom and turn move each of them about a point that is not the window's corner.
    camera.SetPosition({110.0f, 80.0f});
    camera.SetOrigin({200.0f, 100.0f});
    camera.SetZoom(2.0f);
    camera.SetRotation(30.0f);
    EmitterSettings settings = Still();
    settings.rotation = {20.0f, 20.0f};
    // Opaque white at both ends takes colour and age out of the comparison, leaving the corners'
    // places.
    settings.startColor = {255, 255, 255, 255};
    settings.endColor = {255, 255, 255, 255};
    ParticleEmitter emitter(settings);
    BurstAtPlaces(emitter);
    renderer.SetCamera(camera);
    const std::vector<Uint32> engine = Drawn([&] { emitter.Draw(renderer); });
    renderer.ClearCamera();
    const std::vector<Uint32> raw = Drawn([&] {
        std::vector<SDL_Vertex> vertices;
        // The raw quad is built from two half sides: 12 units along the turned x axis, about
        // (11.28, 4.10), and 12 along the turned y axis, about (-4.10, 11.28). With y pointing
        // down, a positive angle turns clockwise.
        const float radians = 20.0f * std::numbers::pi_v<float> / 180.0f;
        const SDL_FPoint along{12.0f * std::cos(radians), 12.0f * std::sin(radians)};
        const SDL_FPoint up{-12.0f * std::sin(radians), 12.0f * std::cos(radians)};
        for (const SDL_FPoint& c : kPlaces) {
            // Two triangles sharing the diagonal from the first corner to the third, listed as six
            // vertices because no index array is passed.
            const SDL_FPoint corners[] = {{c.x - along.x - up.x, c.y - along.y - up.y},
                                          {c.x + along.x - up.x, c.y + along.y - up.y},
                                          {c.x + along.x + up.x, c.y + along.y + up.y},
                                          {c.x - along.x - up.x, c.y - along.y - up.y},
                                          {c.x + along.x + up.x, c.y + along.y + up.y},
                                          {c.x - along.x + up.x, c.y - along.y + up.y}};
            for (const SDL_FPoint& corner : corners) {
                // The corners are turned into screen points here one by one, so the comparison
                // holds the batch to WorldToScreen itself.
                vertices.push_back({camera.WorldToScreen(corner), {1, 1, 1, 1}, {}});
            }
        }
        // Geometry without a texture blends by the renderer's draw blend mode, so it is set here
        // rather than left to whatever was drawn before.
        SDL_SetRenderDrawBlendMode(renderer.GetSDLRenderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer.GetSDLRenderer(), nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), nullptr, 0);
    });
    EXPECT_EQ(Differing(engine, raw), 0);
}

// Whether a draw reached SDL, counted; each case's emitter is at the world point given.
TEST_F(ParticleEmitterTest, ParticlesWhollyOutsideTheViewAreNotSentToSdl)
{
    Camera2D camera;
    camera.SetOrigin({200.0f, 100.0f});
    camera.SetPosition({0.0f, 0.0f});
    struct Case {
        const char* name;
        SDL_FPoint at;
        std::optional<SDL_Rect> viewport;
        bool sent;
    };
    // World x = 0 is seen at 200. At zoom 1 the second case has its centre at -14, and its
    // unturned square ends at -2, but half its diagonal is 12 * sqrt(2), about 17, which reaches 3
    // pixels into view. A draw is expected there, so culling has to leave room for a turned
    // particle. The last case is seen at 350, beyond a viewport 100 wide.
    const Case cases[] = {
        {"in view", {0.0f, 0.0f}, std::nullopt, true},
        {"a corner reaching into view", {-214.0f, 0.0f}, std::nullopt, true},
        {"right of the view", {900.0f, 0.0f}, std::nullopt, false},
        {"above the view", {0.0f, -700.0f}, std::nullopt, false},
        {"outside the viewport", {150.0f, 0.0f}, SDL_Rect{0, 0, 100, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEmitter emitter(Still());
        emitter.SetPosition(c.at);
        ASSERT_EQ(emitter.Burst(3), 3);
        if (c.viewport) {
            renderer.SetViewport(*c.viewport);
        }
        renderer.SetCamera(camera);
        const int before = DrawCallCounter::Geometry();
        emitter.Draw(renderer);
        EXPECT_EQ(DrawCallCounter::Geometry() - before, c.sent ? 1 : 0);
        // Puts the renderer back so that one case's camera and viewport are not carried into the
        // next.
        renderer.ResetDrawState();
    }
}

TEST_F(ParticleEmitterTest, ParticlesMoveAsTheirSpeedDirectionAndGravitySay)
{
    struct Case {
        const char* name;
        float direction;
        float speed;
        SDL_FPoint gravity;
        // Where the particle is after ten steps of 0.1 s from (200, 100).
        SDL_FPoint after;
    };
    // Each step pulls first, then moves: after n steps gravity has moved it g * 0.01 * n(n+1)/2.
    const Case cases[] = {
        {"right", 0.0f, 10.0f, {0.0f, 0.0f}, {210.0f, 100.0f}},
        {"down, 90 degrees clockwise", 90.0f, 20.0f, {0.0f, 0.0f}, {200.0f, 120.0f}},
        {"falling from rest", 0.0f, 0.0f, {0.0f, 100.0f}, {200.0f, 155.0f}},
        {"thrown left against a wind", 180.0f, 50.0f, {20.0f, 0.0f}, {161.0f, 100.0f}},
    };
    // After ten steps the pull has added 0.01 * 55 = 0.55 times gravity, so falling gives 100 + 55
    // = 155 and the wind 200 - 50 + 11 = 161. Moving before pulling would sum to 45 instead and
    // end at 145, far outside the tolerance of 1 pixel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterSettings settings = Still();
        // Small squares, kept opaque for their whole life, so the box LitCentre finds is tight and
        // does not shrink as the particle ages.
        settings.startSize = settings.endSize = {2.0f, 2.0f};
        settings.endColor = settings.startColor = {255, 255, 255, 255};
        settings.direction = {c.direction, c.direction};
        settings.speed = {c.speed, c.speed};
        settings.gravity = c.gravity;
        ParticleEmitter emitter(settings);
        emitter.SetPosition({200.0f, 100.0f});
        ASSERT_EQ(emitter.Burst(1), 1);
        // One second in all, within the 2 s life, so the particle is still there to be seen.
        for (int step = 0; step < 10; ++step) {
            emitter.Update(0.1f);
        }
        renderer.Clear();
        emitter.Draw(renderer);
        const SDL_FPoint seen = LitCentre();
        EXPECT_NEAR(seen.x, c.after.x, 1.0f);
        EXPECT_NEAR(seen.y, c.after.y, 1.0f);
    }
}

TEST_F(ParticleEmitterTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStay)
{
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        const bool local = space == ParticleSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        EmitterSettings settings = Still();
        settings.space = space;
        settings.endColor = settings.startColor = {255, 255, 255, 255};
        ParticleEmitter emitter(settings);
        emitter.SetPosition({100.0f, 100.0f});
        ASSERT_EQ(emitter.Burst(1), 1);
        // The particle is already live when the emitter moves, and no Update follows: the new
        // place has to show in the very next Draw.
        emitter.SetPosition({300.0f, 60.0f});
        renderer.Clear();
        emitter.Draw(renderer);
        const SDL_FPoint seen = LitCentre();
        EXPECT_NEAR(seen.x, local ? 300.0f : 100.0f, 0.5f);
        EXPECT_NEAR(seen.y, local ? 60.0f : 100.0f, 0.5f);
        // Turned the other way, the particle stays where it is seen, then follows the new rule:
        // left behind by the emitter, or moved with it by (50, 20).
        settings.space = local ? ParticleSpace::World : ParticleSpace::Local;
        // Changing the space must convert the live particle's position. The one at world (100,
        // 100) with the emitter at (300, 60) becomes an offset of (-200, 40), and the emitter at
        // (350, 80) then shows it at (150, 120). The variable local still names the space the
        // particle began in.
        emitter.SetSettings(settings);
        emitter.SetPosition({350.0f, 80.0f});
        renderer.Clear();
        emitter.Draw(renderer);
        const SDL_FPoint after = LitCentre();
        EXPECT_NEAR(after.x, local ? 300.0f : 150.0f, 0.5f);
        EXPECT_NEAR(after.y, local ? 60.0f : 120.0f, 0.5f);
    }
}

TEST(ParticleEmitter, TheRateIsSpreadOverUpdatesAndLifetimesEndParticles)
{
    EmitterSettings settings = Still();
    settings.rate = 10.0f;
    settings.lifetime = {1.0f, 1.0f};
    ParticleEmitter emitter(settings);
    // Each update is due 2.5 particles and the half is carried over: 2.5, 5, 7.5 and 10 in total
    // give 2, 5, 7 and 10 live. From then on the oldest end as fast as new ones come: 12 made less
    // 2 ended, then 15 less 5.
    const int expected[] = {2, 5, 7, 10, 10, 10};
    for (const int live : expected) {
        emitter.Update(0.25f);
        EXPECT_EQ(emitter.GetLiveCount(), live);
    }
    emitter.SetEmitting(false);
    EXPECT_FALSE(emitter.IsEmitting());
    // This reaches 2 s, so the ten made in the first second are over and the five from the next
    // half second are left.
    emitter.Update(0.5f);
    EXPECT_EQ(emitter.GetLiveCount(), 5) << "the older half ended, none made";
    EXPECT_EQ(emitter.Burst(3), 3) << "bursts come while not emitting";
    // Exactly the lifetime of the burst just made: a particle whose age reaches its lifetime is
    // over, not live for one more update.
    emitter.Update(1.0f);
    EXPECT_EQ(emitter.GetLiveCount(), 0);
}

TEST(ParticleEmitter, TheFullPoolMakesNoMore)
{
    EmitterSettings settings = Still();
    settings.capacity = 8;
    settings.rate = 1.0e6f;
    ParticleEmitter emitter(settings);
    EXPECT_EQ(emitter.Burst(5), 5);
    // Burst returns how many it made, here the three places left of eight, and a negative count
    // makes none.
    EXPECT_EQ(emitter.Burst(5), 3);
    EXPECT_EQ(emitter.Burst(-4), 0);
    // The rate asks for a thousand million particles here, so the number due has to be cut to the
    // pool. The eight from the bursts live 2 s and end in this step, so those counted afterwards
    // are new.
    emitter.Update(1000.0f);
    EXPECT_EQ(emitter.GetLiveCount(), 8) << "a long frame of a huge rate, cut to the pool";
    settings.capacity = 3;
    // A smaller capacity takes effect at once and drops live particles beyond it.
    emitter.SetSettings(settings);
    EXPECT_EQ(emitter.GetCapacity(), 3);
    EXPECT_EQ(emitter.GetLiveCount(), 3);
}

TEST(ParticleEmitter, TimesThatAreNoStepChangeNothing)
{
    ParticleEmitter emitter(Still());
    ASSERT_EQ(emitter.Burst(2), 2);
    // The same emitter takes all four in turn, so a bad time that spoiled its state would show in
    // the later ones as well. An infinite step must not end the particles, though it is longer
    // than any lifetime.
    for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(seconds);
        emitter.Update(seconds);
        EXPECT_EQ(emitter.GetLiveCount(), 2);
    }
}

TEST_F(ParticleEmitterTest, TheSameSeedMakesTheSameFramesAndResetStartsThemAgain)
{
    // Wide ranges in many fields, unlike Still, so the frame depends on a long run of random
    // numbers and a different order of drawing them would show.
    EmitterSettings settings;
    settings.rate = 200.0f;
    settings.speed = {20.0f, 120.0f};
    settings.lifetime = {0.5f, 1.5f};
    settings.area = {30.0f, 10.0f};
    settings.startSize = {2.0f, 9.0f};
    settings.spin = {-90.0f, 90.0f};
    settings.gravity = {0.0f, 60.0f};
    settings.seed = 42;
    const auto frame = [&](ParticleEmitter& emitter) {
        emitter.SetPosition({200.0f, 100.0f});
        // Half a second at 200 a second is about 100 particles, none older than the shortest life.
        for (int step = 0; step < 30; ++step) {
            emitter.Update(1.0f / 60.0f);
        }
        return Drawn([&] { emitter.Draw(renderer, images->Get("spark")); });
    };
    ParticleEmitter first(settings);
    ParticleEmitter second(settings);
    const std::vector<Uint32> a = frame(first);
    EXPECT_EQ(frame(second), a);
    // Reset must drop the live particles, forget any fraction of a particle still due and start
    // the random numbers again from the seed. If one of these were kept, the next frame would
    // differ.
    second.Reset();
    EXPECT_EQ(second.GetLiveCount(), 0);
    EXPECT_EQ(frame(second), a) << "after Reset";
    settings.seed = 43;
    ParticleEmitter other(settings);
    EXPECT_NE(frame(other), a) << "another seed";
}

TEST(ParticleEmitter, SettingsThatMakeNoSenseAreCorrectedInOneLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(EmitterSettings&)> spoil;
        const char* said;
    };
    const Case cases[] = {
        {"a negative rate", [](EmitterSettings& s) { s.rate = -5.0f; },
         "Emitter settings corrected: rate -5 to 0"},
        {"an infinite rate", [&](EmitterSettings& s) { s.rate = inf; },
         "Emitter settings corrected: rate inf to 0"},
        {"no capacity", [](EmitterSettings& s) { s.capacity = 0; },
         "Emitter settings corrected: capacity 0 to 1"},
        {"a capacity past the largest", [](EmitterSettings& s) { s.capacity = 1 << 30; },
         "Emitter settings corrected: capacity 1073741824 to 131072"},
        {"ranges of no number",
         [&](EmitterSettings& s) {
             // The message follows its own order of fields, not the order they were spoiled in:
             // lifetime comes before speed. The sound half of a range, speed.max, is kept and not
             // mentioned.
             s.speed = {nan, 4.0f};
             s.lifetime = {0.0f, nan};
         },
         "Emitter settings corrected: lifetime.min 0 to 0.001, lifetime.max nan to 1, speed.min "
         "nan to 0"},
        {"a size too large and a pull of no number",
         [&](EmitterSettings& s) {
             s.startSize.max = 1.0e9f;
             s.gravity.y = -inf;
         },
         "Emitter settings corrected: gravity.y -inf to 0, startSize.max 1e+09 to 65536"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterSettings settings;
        c.spoil(settings);
        // Listens from before the emitter is made, as the constructor is what corrects and logs.
        SdlLogCapture log;
        ParticleEmitter emitter(settings);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0], c.said);
        emitter.Burst(4);
        emitter.Update(0.5f);
        // Settings read back are the corrected ones, so giving them in again must find nothing to
        // correct. The count still being 1 also shows that bursts and updates do not repeat the
        // message.
        emitter.SetSettings(emitter.GetSettings());
        EXPECT_EQ(log.Messages().size(), 1u) << "the corrected settings are kept as they are";
    }
}

TEST(ParticleEmitter, APositionThatIsNoPointIsRefusedInOneLine)
{
    ParticleEmitter emitter(Still());
    emitter.SetPosition({5.0f, 6.0f});
    SdlLogCapture log;
    // One bad coordinate refuses the whole point: y stays at 6 rather than taking the valid 0.
    emitter.SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Emitter position not set: nan, 0 is not a finite point");
    EXPECT_EQ(emitter.GetPosition().x, 5.0f);
    EXPECT_EQ(emitter.GetPosition().y, 6.0f);
}

TEST_F(ParticleEmitterTest, AFrameAsksForNoMemoryOnceWarmedUp)
{
    EmitterSettings settings = Still();
    settings.capacity = 500;
    settings.startSize = settings.endSize = {3.0f, 3.0f};
    // At 2000 a second and a mean life of 0.25 s about 500 would be live, the whole capacity, so
    // particles are made and ended in each frame with the pool nearly full.
    settings.rate = 2000.0f;
    settings.lifetime = {0.1f, 0.4f};
    settings.speed = {10.0f, 80.0f};
    settings.spin = {-30.0f, 30.0f};
    ParticleEmitter emitter(settings);
    emitter.SetPosition({20.0f, 10.0f});
    Camera2D camera;
    camera.SetRotation(10.0f);
    const ImageHandle spark = images->Get("spark");
    const auto frame = [&] {
        emitter.Update(1.0f / 60.0f);
        renderer.SetCamera(camera);
        emitter.Draw(renderer, spark);
        renderer.ClearCamera();
        if (emitter.GetLiveCount() < 100) {
            emitter.Burst(50);
        }
    };
    // One second, more than twice the longest life, so the pool and the buffers for drawing have
    // met their usual load before counting begins.
    for (int warm = 0; warm < 60; ++warm) {
        frame();
    }
    EXPECT_GT(emitter.GetLiveCount(), 300);
    // Made after the warm-up and the check above, so that neither counts. From here a single
    // allocation in 120 frames fails the test.
    AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
