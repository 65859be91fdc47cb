// The validator over TrueType outlines built here: contours that start off-curve, composites
// placed by byte and word offsets and transformed by each of the three scale forms, nested to
// the limit. Sound ones are accepted and stb_truetype draws them where the transform puts them;
// ones that overflow a coordinate, nest or fan out too far, or end inside a record are refused.
#include "text/FontValidator.h"

#include "FontBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace font_builder;
using pinewhistle::FontValidator;
using Scale = Component::Scale;

// The font height is 1000 units, so coordinates up to 4000 are allowed.
constexpr int kLimit = 4 * 1000;

// Glyph 1, the part every composite here draws: a square whose first point is (100, 200).
const Contour kSquare{{100, 200}, {400, 200}, {400, 500}, {100, 500}};

// A font whose code point 'A' draws the last of these glyphs; glyph 0 is empty, glyph 1 the
// square, so the glyphs under test start at 2.
Bytes FontDrawing(std::vector<Bytes> glyphs)
{
    glyphs.insert(glyphs.begin(), {Bytes{}, SimpleGlyph({kSquare})});
    const auto last = static_cast<std::uint16_t>(glyphs.size() - 1);
    return TrueTypeFont(glyphs, CmapFormat6('A', {last}));
}

// Where stb_truetype puts a part's point: it scales the transformed point once more by the
// length of each matrix column, in float.
std::pair<int, int> Placed(const Component& c, int x, int y)
{
    std::array<float, 4> m{1, 0, 0, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        m[i] = static_cast<float>(std::lround(c.matrix[i] * 16384.0)) / 16384.0f;
    }
    if (c.scale == Scale::Uniform) {
        m = {m[0], 0, 0, m[0]};
    } else if (c.scale == Scale::XAndY) {
        m = {m[0], 0, 0, m[3]};
    } else if (c.scale == Scale::None) {
        m = {1, 0, 0, 1};
    }
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const float scaleX = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const float scaleY = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    return {static_cast<short>(scaleX * (m[0] * fx + m[2] * fy + static_cast<float>(c.dx))),
            static_cast<short>(scaleY * (m[1] * fx + m[3] * fy + static_cast<float>(c.dy)))};
}

// A chain of composites, each drawing the one before it; the first draws the square.
std::vector<Bytes> Nested(int depth)
{
    std::vector<Bytes> chain;
    for (int level = 0; level < depth; ++level) {
        chain.push_back(CompositeGlyph({{1 + level, 0, 0}}, {100, 200, 400, 500}));
    }
    return chain;
}

// Glyph 2 draws the square `fan` times; the glyph under test draws glyph 2 `times` times.
std::vector<Bytes> FannedOut(int fan, int times)
{
    return {CompositeGlyph(std::vector<Component>(static_cast<std::size_t>(fan), {1, 0, 0}),
                           {100, 200, 400, 500}),
            CompositeGlyph(std::vector<Component>(static_cast<std::size_t>(times), {2, 0, 0}),
                           {100, 200, 400, 500})};
}

// One contour of this many points on a line.
Bytes ManyPoints(int points)
{
    Contour contour;
    for (int i = 0; i < points; ++i) {
        contour.push_back({i % 1000, i % 2 == 0 ? 0 : 100});
    }
    return SimpleGlyph({contour});
}

} // namespace

TEST(ValidatorTrueTypeOutlines, AcceptsScaledCompositesAndStbPlacesTheirPartsAsTransformed)
{
    struct Sound {
        std::string what;
        Component component;
    };
    const std::vector<Sound> cases{
        {"byte offsets", {1, -20, 10}},
        {"word offsets", {1, 300, -1000}},
        {"byte offsets written as words", {1, 5, 6, Scale::None, {1, 0, 0, 1}, true}},
        {"a uniform scale", {1, 30, 0, Scale::Uniform, {0.5, 0, 0, 0}}},
        {"a uniform scale above one", {1, 0, 0, Scale::Uniform, {1.75, 0, 0, 0}}},
        {"a negative uniform scale", {1, 0, 0, Scale::Uniform, {-1, 0, 0, 0}}},
        {"an x and y scale", {1, 0, 40, Scale::XAndY, {1.5, 0, 0, 0.5}}},
        {"a two by two rotation", {1, 600, 0, Scale::TwoByTwo, {0, 1, -1, 0}}},
        {"a two by two shear", {1, 0, 0, Scale::TwoByTwo, {1, 0, 0.25, 1}}},
    };
    const std::vector<stbtt_vertex> square = DrawWithStb(FontDrawing({}), 'A').vertices;
    ASSERT_EQ(square.size(), 5u);
    for (const Sound& sound : cases) {
        SCOPED_TRACE(sound.what);
        const Bytes font =
            FontDrawing({CompositeGlyph({sound.component}, {-kLimit, -kLimit, kLimit, kLimit})});
        EXPECT_TRUE(FontValidator::IsSafe(font));
        const StbGlyph drawn = DrawWithStb(font, 'A');
        ASSERT_EQ(drawn.vertices.size(), square.size());
        for (std::size_t i = 0; i < square.size(); ++i) {
            const auto [x, y] = Placed(sound.component, square[i].x, square[i].y);
            EXPECT_EQ(drawn.vertices[i].x, x) << "vertex " << i;
            EXPECT_EQ(drawn.vertices[i].y, y) << "vertex " << i;
        }
        EXPECT_GT(drawn.inkedPixels, 0);
    }
}

TEST(ValidatorTrueTypeOutlines, AcceptsContoursThatStartOffCurve)
{
    // One contour starts off-curve before an on-curve point (which becomes its start), the
    // other between two off-curve points (whose midpoint does).
    const Bytes font = FontDrawing({SimpleGlyph({
        {{100, 0, false}, {300, 0}, {300, 300}, {100, 300}},
        {{500, 0, false}, {700, 0, false}, {700, 300}, {500, 300, false}},
    })});
    EXPECT_TRUE(FontValidator::IsSafe(font));
    const StbGlyph drawn = DrawWithStb(font, 'A');
    ASSERT_GE(drawn.vertices.size(), 2u);
    EXPECT_EQ(drawn.vertices[0].type, STBTT_vmove);
    EXPECT_EQ(drawn.vertices[0].x, 300);
    EXPECT_EQ(drawn.vertices[0].y, 0);
    EXPECT_GT(drawn.inkedPixels, 0);
}

TEST(ValidatorTrueTypeOutlines, AcceptsAGlyphOfNoContoursAsEmpty)
{
    // A header and nothing else: stb_truetype draws nothing, and reads nothing past the header.
    const Bytes font = FontDrawing({Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_TRUE(FontValidator::IsSafe(font));
    EXPECT_TRUE(DrawWithStb(font, 'A').vertices.empty());
}

TEST(ValidatorTrueTypeOutlines, AcceptsNestingAndFanOutUpToTheirLimits)
{
    static_assert(FontValidator::kMaxCompositeDepth == 8 &&
                  FontValidator::kMaxCompositeParts == 1024);
    struct Sound {
        std::string what;
        std::vector<Bytes> glyphs;
    };
    const std::vector<Sound> cases{
        {"composites nested 8 deep", Nested(8)},
        // 1 + 31 * (1 + 32) parts.
        {"a composite of 1024 parts", FannedOut(32, 31)},
        {"a glyph of 16384 vertices", {ManyPoints(16382)}},
        // Glyph 0 is empty: stb_truetype adds no points for it.
        {"a composite with an empty part",
         {CompositeGlyph({{0, 0, 0}, {1, 0, 0}}, {100, 200, 400, 500})}},
    };
    for (const Sound& sound : cases) {
        SCOPED_TRACE(sound.what);
        const Bytes font = FontDrawing(sound.glyphs);
        EXPECT_TRUE(FontValidator::IsSafe(font));
        EXPECT_FALSE(DrawWithStb(font, 'A').vertices.empty());
    }
}

TEST(ValidatorTrueTypeOutlines, RefusesOutlinesPastTheLimitsOrTheGlyphsEnd)
{
    struct Damaged {
        std::string what;
        std::vector<Bytes> glyphs;
    };
    // Cuts a glyph's last bytes off (an even count: glyphs are padded to even lengths), so that
    // its final record runs past the glyph's end.
    const auto cut = [](Bytes glyph, std::size_t by) {
        glyph.resize(glyph.size() - by);
        return glyph;
    };
    const std::array<int, 4> box{0, 0, 0, 0};
    // Sets the header box to (0, 0, 0, 0), whatever the points say.
    const auto boxed = [](Bytes glyph) {
        std::fill(glyph.begin() + 2, glyph.begin() + 10, 0);
        return glyph;
    };
    const std::vector<Damaged> cases{
        {"composites nested 9 deep", Nested(9)},
        {"a composite of 1057 parts", FannedOut(32, 32)},
        {"a glyph of 16385 vertices", {ManyPoints(16383)}},
        {"a composite of 20010 vertices",
         {ManyPoints(4000), CompositeGlyph(std::vector<Component>(5, {2, 0, 0}), box)}},
        {"a word offset past the limit", {CompositeGlyph({{1, kLimit - 300, 0}}, box)}},
        {"a negative word offset past the limit", {CompositeGlyph({{1, 0, -kLimit - 100}}, box)}},
        {"a uniform scale past the limit",
         {CompositeGlyph({{1, 0, 0, Scale::Uniform, {1.99, 0, 0, 0}}}, box),
          CompositeGlyph({{2, 0, 0, Scale::Uniform, {1.99, 0, 0, 0}}}, box)}},
        {"an x and y scale past the limit",
         {CompositeGlyph({{1, 0, 0, Scale::XAndY, {1, 0, 0, -1.99}}}, box),
          CompositeGlyph({{2, 0, 0, Scale::XAndY, {1, 0, 0, 1.99}}}, box),
          CompositeGlyph({{3, 0, 0, Scale::XAndY, {1, 0, 0, 1.99}}}, box)}},
        {"a two by two past the limit",
         {CompositeGlyph({{1, 0, 0, Scale::TwoByTwo, {1.9, 1.9, 1.9, 1.9}}}, box)}},
        {"a uniform scale cut off",
         {cut(CompositeGlyph({{1, 0, 0, Scale::Uniform, {0.5, 0, 0, 0}}}, box), 2)}},
        {"an x and y scale cut off",
         {cut(CompositeGlyph({{1, 0, 0, Scale::XAndY, {0.5, 0, 0, 0.5}}}, box), 2)}},
        {"a two by two cut off",
         {cut(CompositeGlyph({{1, 0, 0, Scale::TwoByTwo, {0, 1, -1, 0}}}, box), 2)}},
        {"word offsets cut off", {cut(CompositeGlyph({{1, 300, 300}}, box), 2)}},
        {"a second component cut off", {cut(CompositeGlyph({{1, 0, 0}, {1, 9, 9}}, box), 2)}},
        {"a glyph shorter than its header",
         {cut(SimpleGlyph({kSquare}), SimpleGlyph({kSquare}).size() - 6)}},
        {"a point past the limit under a header box inside it",
         {boxed(SimpleGlyph({{{0, 0}, {kLimit + 1, 0}, {0, 100}}}))}},
        {"a contour that starts off-curve on the glyph's last point",
         {SimpleGlyph({{{0, 0}, {100, 0}, {100, 100}}, {{50, 50, false}}})}},
    };
    for (const Damaged& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        EXPECT_FALSE(FontValidator::IsSafe(FontDrawing(damaged.glyphs)));
    }
}

// A glyph no code point reaches is checked only for the shaper, whose substitutions may reach
// it: here glyph 2, a composite that contains itself, which 'A' (glyph 1) never draws.
TEST(ValidatorTrueTypeOutlines, AGlyphOnlyASubstitutionReachesIsCheckedForTheShaper)
{
    const Bytes font = TrueTypeFont({Bytes{}, SimpleGlyph({kSquare}), CompositeGlyph({{2}})},
                                    CmapFormat6('A', {1}));
    EXPECT_TRUE(FontValidator::CoversUnicode(font));
    EXPECT_FALSE(FontValidator::CoversEveryGlyph(font));
    EXPECT_TRUE(FontValidator::CoversEveryGlyph(FontDrawing({})));
}
