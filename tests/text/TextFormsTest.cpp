// The text calls a game makes take every string form it holds, and a font by name or by handle,
// as the same UTF-8 text; Latin1 asks for the byte path, pixel for pixel; RenderText's char
// strings stay bytes, and its overloads leave no call ambiguous.
#include "pinewhistle/text/TextRenderer.h"
#include "pinewhistle/text/TextTexture.h"

#include "AtlasPixelCheck.h"
#include "RobotoRendererTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBackground{40, 80, 120, 255};

// Which argument types each call takes: a call that would be ambiguous takes none.
template <typename FontArg, typename Text>
concept RenderTextTakes = requires(TextRenderer& r, FontArg font, Text text, int* size)
{
    r.RenderText(font, text, 10, kWhite, size, size);
};
template <typename FontArg, typename Text>
concept DrawTextTakes = requires(TextRenderer& r, FontArg font, Text text, int* size)
{
    r.DrawText(font, text, 10, kWhite, 0, 0);
    r.MeasureText(font, text, 10, size, size);
    TextBlock(font, text, 10, kWhite);
    TextTexture(r, font, text, 10, kWhite);
};

template <typename FontArg>
constexpr bool kTakesEveryForm =
    DrawTextTakes<FontArg, std::string>&& DrawTextTakes<FontArg, std::string_view>&&
        DrawTextTakes<FontArg, const char*>&& DrawTextTakes<FontArg, const char (&)[4]>&&
            DrawTextTakes<FontArg, std::u8string>&& DrawTextTakes<FontArg, std::u8string_view>&&
                DrawTextTakes<FontArg, const char8_t*>&& DrawTextTakes<FontArg, Latin1>;
static_assert(kTakesEveryForm<const char*>);
static_assert(kTakesEveryForm<std::string>);
static_assert(kTakesEveryForm<Font>);

// RenderText: char strings are its stated bytes, char8_t text and Utf8View its UTF-8 form; a
// std::string_view would be either, so it is taken by neither.
static_assert(RenderTextTakes<const char*, const char*>);
static_assert(RenderTextTakes<std::string, std::string>);
static_assert(RenderTextTakes<const char*, std::string>);
static_assert(RenderTextTakes<Font, const char*>);
static_assert(RenderTextTakes<const char*, std::u8string_view>);
static_assert(RenderTextTakes<Font, std::u8string>);
static_assert(RenderTextTakes<std::string, Utf8View>);
static_assert(RenderTextTakes<Font, Latin1>);
static_assert(!RenderTextTakes<const char*, std::string_view>);
// Latin-1 is never chosen by a string's type.
static_assert(!std::is_convertible_v<std::string, Latin1>);
static_assert(!std::is_convertible_v<const char*, Latin1>);

// What each call a game makes gives for a text: DrawText's and TextBlock's pixels, MeasureText's
// size, and the textures of TextTexture and RenderText's UTF-8 form drawn at the same place.
struct Outcome {
    Frame drawn;
    Frame block;
    Frame texture;
    Frame rendered;
    std::pair<int, int> measured;
    bool operator==(const Outcome&) const = default;
};

class TextFormsTest : public RobotoRendererTest {
protected:
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
    }

    template <typename FontArg, typename Text>
    Outcome Through(const FontArg& font, const Text& text)
    {
        Outcome outcome;
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.DrawText(font, text, 24, kWhite, 3, 5));
        outcome.drawn = check->Capture();
        check->ClearToBackground();
        TextBlock block(font, text, 24, kWhite);
        EXPECT_TRUE(textRenderer.Draw(block, 3, 5));
        outcome.block = check->Capture();
        const TextTexture texture(textRenderer, font, text, 24, kWhite);
        outcome.texture = Shown(texture.GetSDLTexture(), texture.GetWidth(), texture.GetHeight());
        outcome.rendered = Rendered(font, Utf8View(text));
        EXPECT_TRUE(textRenderer.MeasureText(font, text, 24, &outcome.measured.first,
                                             &outcome.measured.second));
        return outcome;
    }

    // RenderText's texture of the text, in whichever of its forms the arguments choose.
    template <typename FontArg, typename Text>
    Frame Rendered(const FontArg& font, const Text& text, int size = 24)
    {
        int w = 0;
        int h = 0;
        SDL_Texture* texture = textRenderer.RenderText(font, text, size, kWhite, &w, &h);
        const Frame shown = Shown(texture, w, h);
        SDL_DestroyTexture(texture);
        return shown;
    }

    Frame Shown(SDL_Texture* texture, int w, int h)
    {
        EXPECT_NE(texture, nullptr);
        check->ClearToBackground();
        const SDL_FRect target{3, 5, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderTexture(renderer.GetSDLRenderer(), texture, nullptr, &target);
        return check->Capture();
    }

    std::pair<int, int> Measured(const auto& text)
    {
        std::pair<int, int> box{-1, -1};
        EXPECT_TRUE(textRenderer.MeasureText("Roboto", text, 24, &box.first, &box.second));
        return box;
    }

    std::optional<AtlasPixelCheck> check;
};

TEST_F(TextFormsTest, EveryStringFormAndFontFormIsTheSameUtf8Text)
{
    const std::string chars = "Zoë Łukasz";
    const std::u8string units = u8"Zoë Łukasz";
    const std::string name = "Roboto";
    const Font roboto = fonts.GetFont("Roboto");
    const Outcome expected = Through("Roboto", u8"Zoë Łukasz");
    const std::vector<std::pair<const char*, std::function<Outcome()>>> forms = {
        {"std::string, as TextInput gives it", [&] { return Through("Roboto", chars); }},
        {"std::string_view", [&] { return Through("Roboto", std::string_view(chars)); }},
        {"const char*", [&] { return Through("Roboto", chars.c_str()); }},
        {"a string literal", [&] { return Through("Roboto", "Zoë Łukasz"); }},
        {"std::u8string", [&] { return Through("Roboto", units); }},
        {"std::u8string_view", [&] { return Through("Roboto", std::u8string_view(units)); }},
        {"const char8_t*", [&] { return Through("Roboto", units.c_str()); }},
        {"a std::string name", [&] { return Through(name, chars); }},
        {"a Font handle", [&] { return Through(roboto, chars); }},
        {"a Font handle and u8 text", [&] { return Through(roboto, units); }},
    };
    for (const auto& [what, outcome] : forms) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(outcome() == expected);
    }
    // Drawn right, not as the Latin-1 of its bytes ("ZoÃ« Å\u0081ukasz").
    check->ClearToBackground();
    ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1(chars), 24, kWhite, 3, 5));
    EXPECT_NE(check->Capture(), expected.drawn);
    EXPECT_NE(Measured(Latin1(chars)), expected.measured);
}

TEST_F(TextFormsTest, MeasuresAPlainLiteralAsItsU8Form)
{
    EXPECT_EQ(Measured("Grüße"), Measured(u8"Grüße"));
    EXPECT_EQ(Measured(std::string("Grüße")), Measured(u8"Grüße"));
    EXPECT_EQ(Measured("Καλή τύχη!"), Measured(u8"Καλή τύχη!"));
    // The same bytes as Latin-1 are seven letters, and wider.
    EXPECT_GT(Measured(Latin1("Grüße")).first, Measured(u8"Grüße").first);
    // One letter each in Latin-1 and in UTF-8: ü is the byte 0xFC or the pair C3 BC.
    EXPECT_EQ(Measured(Latin1("Gr\xFC\xDF"
                              "e")),
              Measured(u8"Grüße"));
}

TEST_F(TextFormsTest, Latin1IsTheBytePathPixelForPixel)
{
    // The program's caption: 0xE4 is ä, one byte.
    const std::string caption = "GameScene l\xE4uft!";
    const Font roboto = fonts.GetFont("Roboto");
    const Frame stated = Rendered(std::string("Roboto"), caption, 10);
    const std::vector<std::pair<const char*, std::function<Frame()>>> forms = {
        {"RenderText, a char literal",
         [&] { return Rendered("Roboto", "GameScene l\xE4uft!", 10); }},
        {"RenderText, the handle", [&] { return Rendered(roboto, caption, 10); }},
        {"RenderText, Latin1", [&] { return Rendered("Roboto", Latin1(caption), 10); }},
        {"RenderText, the handle and Latin1",
         [&] { return Rendered(roboto, Latin1(caption), 10); }},
        {"TextTexture, Latin1",
         [&] {
             const TextTexture texture(textRenderer, "Roboto", Latin1(caption), 10, kWhite);
             return Shown(texture.GetSDLTexture(), texture.GetWidth(), texture.GetHeight());
         }},
    };
    for (const auto& [what, frame] : forms) {
        SCOPED_TRACE(what);
        EXPECT_EQ(frame(), stated);
    }
    // The byte as UTF-8 is ill-formed: U+FFFD where the ä was.
    EXPECT_NE(Rendered("Roboto", Utf8View(caption), 10), stated);

    int w = 0;
    int h = 0;
    MeasureText(caption, 10, w, h);
    int measuredW = 0;
    int measuredH = 0;
    ASSERT_TRUE(textRenderer.MeasureText(roboto, Latin1(caption), 10, &measuredW, &measuredH));
    EXPECT_EQ(std::make_pair(measuredW, measuredH), std::make_pair(w, h));
    check->ExpectSamePixels({"Roboto", caption, 10, kWhite, 3, 5});
}

TEST_F(TextFormsTest, ABlockKeepsLatin1AsItsCodePoints)
{
    TextBlock block(fonts.GetFont("Roboto"), Latin1("na\xEFve \xE0 50\xA0\xB0"), 20, kWhite);
    EXPECT_TRUE(block.GetText() == u8"naïve à 50\u00A0°");
    EXPECT_EQ(block.GetFontName(), "Roboto");
    block.SetText(Latin1("\xC4"));
    EXPECT_TRUE(block.GetText() == u8"Ä");
    block.SetText("Ä");
    EXPECT_TRUE(block.GetText() == u8"Ä");
}

TEST_F(TextFormsTest, TheEmptyHandleIsAFontThatIsNotThere)
{
    int w = 0;
    int h = 0;
    EXPECT_FALSE(textRenderer.DrawText(Font{}, u8"abc", 24, kWhite, 0, 0));
    EXPECT_FALSE(textRenderer.MeasureText(Font{}, "abc", 24, &w, &h));
    EXPECT_EQ(textRenderer.RenderText(Font{}, u8"abc", 24, kWhite, &w, &h), nullptr);
    TextBlock block(Font{}, "abc", 24, kWhite);
    EXPECT_EQ(block.GetFontName(), "");
    EXPECT_FALSE(textRenderer.Draw(block, 0, 0));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(4, "Font not found!"));
}

} // namespace
