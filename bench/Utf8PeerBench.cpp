// The UTF-8 path against SDL3_ttf 3.2.2 (Debian 13's libsdl3-ttf, FreeType and HarfBuzz from the
// distribution), a peer linked into this benchmark only: the same texts on the same software
// renderer, each draw followed by SDL_FlushRenderer, kerning on for both (the changing texts also
// with kerning off for both), SDL3_ttf's font sized so that its em is the em stb_truetype uses
// for our pixel height. Paired ratios (ours / peer, the median of alternating rounds) for kept
// blocks, a frame of kept labels, changing texts and labels, the UTF-8 call beside the byte call,
// and the layout of a wrapped paragraph.
// renderer, each draw followed by SDL_FlushRenderer, kerning on for both, SDL3_ttf's font sized so
// that its em is the em stb_truetype uses for our pixel height. Paired ratios (ours / peer, the
// median of alternating rounds) for kept blocks, a frame of kept labels, changing texts, the
// UTF-8 call beside the byte call, the layout of a wrapped paragraph, and shaped text (Arabic,
// Devanagari, a mixed-direction line) against SDL3_ttf's HarfBuzz shaping of the same runs, its
// direction and script set as ours resolve them.
#include "DummyFrame.h"
#include "PairedRatio.h"
#include "Utf8Text.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextBlock.h"
#include "pinewhistle/text/TextRenderer.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <stb/stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr int kRounds = 31;
constexpr SDL_Color kWhite{255, 255, 255, 255};

struct Workload {
    const char* name;
    std::u8string text;
    int size;
};

std::vector<Workload> Workloads()
{
    std::string latin;
    for (int value = 0x20; value <= 0xFF; ++value) {
        latin.push_back(static_cast<char>(value));
    }
    return {
        {"'144' 24px", u8"144", 24},
        {"caption 10px", u8"GameScene läuft!", 10},
        {"sentence 120ch 48px",
         u8"The quick brown fox jumps over the lazy dog, while Pinewhistle rasterises every "
         u8"label anew, frame after frame, at 48 px.",
         48},
        {"Latin-1 16px", Utf8OfLatin1(latin), 16},
        {"'144' 150px", u8"144", 150},
    };
}

std::u8string Paragraph()
{
    std::u8string text;
    while (text.size() < 2000) {
        text += u8"Pinewhistle sets lines at spaces and breaks words too long for them; naïve "
                u8"Ελληνικά and Привет. ";
    }
    return text.substr(0, 2000);
}

std::vector<unsigned char> ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Both sides on one software renderer, with the font each draws in.
class Peers {
public:
    bool Open()
    {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        if (!SDL_Init(SDL_INIT_VIDEO) || !TTF_Init()) {
            std::cerr << "utf8 bench: " << SDL_GetError() << "\n";
            return false;
        }
        surface = SDL_CreateSurface(800, 600, SDL_PIXELFORMAT_XRGB8888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        engine = renderer != nullptr ? TTF_CreateRendererTextEngine(renderer) : nullptr;
        bytes = ReadFile(ROBOTO_BOLD_FONT);
        if (engine == nullptr || !fonts.LoadFromMemory("Roboto", bytes) ||
            stbtt_InitFont(&info, bytes.data(), 0) == 0) {
            std::cerr << "utf8 bench: " << SDL_GetError() << "\n";
            return false;
        }
        for (const auto& [name, path] : ShapedFonts()) {
            shapedBytes.push_back(ReadFile(path));
            if (!fonts.LoadFromMemory(name, shapedBytes.back())) {
                std::cerr << "utf8 bench: no font " << path << "\n";
                return false;
            }
        }
        text = std::make_unique<TextRenderer>(renderer, &fonts);
        return true;
    }

    // The fonts of the shaped texts, by the name ours registers them under.
    static std::map<std::string, const char*> ShapedFonts()
    {
        return {{"DejaVu", DEJAVU_SANS_FONT}, {"Devanagari", NOTO_DEVANAGARI_FONT}};
    }

    // SDL3_ttf's font of that name at the size (its em matched as Ttf matches Roboto's),
    // shaping in the direction and script given.
    TTF_Font* ShapedTtf(const std::string& name, int pixelHeight, TTF_Direction direction,
                        const char* script)
    {
        TTF_Font*& font = shapedTtfFonts[{name, pixelHeight}];
        if (font == nullptr) {
            const std::vector<unsigned char> fontBytes = ReadFile(ShapedFonts()[name]);
            stbtt_fontinfo shapedInfo{};
            stbtt_InitFont(&shapedInfo, fontBytes.data(), 0);
            const float em =
                stbtt_ScaleForPixelHeight(&shapedInfo, static_cast<float>(pixelHeight)) /
                stbtt_ScaleForMappingEmToPixels(&shapedInfo, 1.0f);
            font = TTF_OpenFont(ShapedFonts()[name], em);
            TTF_SetFontKerning(font, true);
        }
        TTF_SetFontDirection(font, direction);
        TTF_SetFontScript(font, TTF_StringToTag(script));
        return font;
    }

    void Close()
    {
        text.reset();
        for (const auto& [size, font] : ttfFonts) {
            TTF_CloseFont(font);
        }
        for (const auto& [key, font] : shapedTtfFonts) {
            TTF_CloseFont(font);
        }
        TTF_DestroyRendererTextEngine(engine);
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
        TTF_Quit();
        SDL_Quit();
    }

    // SDL3_ttf's font whose em in pixels is the em stb_truetype scales our pixel height to,
    // kerning as asked.
    TTF_Font* Ttf(int pixelHeight, bool kerning = true)
    {
        TTF_Font*& font = ttfFonts[{pixelHeight, kerning}];
        if (font == nullptr) {
            const float em = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight)) /
                             stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
            font = TTF_OpenFont(ROBOTO_BOLD_FONT, em);
            TTF_SetFontKerning(font, kerning);
        }
        return font;
    }

    void Flush() { SDL_FlushRenderer(renderer); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_TextEngine* engine = nullptr;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    FontManager fonts;
    std::unique_ptr<TextRenderer> text;
    std::map<std::pair<int, bool>, TTF_Font*> ttfFonts;
    std::vector<std::vector<unsigned char>> shapedBytes;
    std::map<std::pair<std::string, int>, TTF_Font*> shapedTtfFonts;
};

std::string AsString(std::u8string_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

void Row(const std::string& measure, double ratio, double goal)
{
    std::printf("| %-52s | %6.3f | <= %.2f | %s |\n", measure.c_str(), ratio, goal,
                ratio <= goal ? "met" : "missed");
}

void KeptBlocks(Peers& p, const std::vector<Workload>& workloads)
{
    for (const Workload& w : workloads) {
        TextBlock block("Roboto", w.text, w.size, kWhite);
        TTF_Text* kept = TTF_CreateText(p.engine, p.Ttf(w.size), AsString(w.text).c_str(), 0);
        const double ratio = PairedRatio::Measure(
            [&] {
                p.text->Draw(block, 10, 10);
                p.Flush();
            },
            [&] {
                TTF_DrawRendererText(kept, 10, 10);
                p.Flush();
            },
            kRounds);
        TTF_DestroyText(kept);
        Row(std::string("kept block ÷ kept TTF_Text, ") + w.name, ratio, 0.80);
    }
}

void KeptLabels(Peers& p)
{
    std::vector<TextBlock> blocks;
    std::vector<TTF_Text*> kept;
    for (const Label& label : DummyFrame::ShortLabels()) {
        const std::u8string text = Utf8OfLatin1(label.text);
        blocks.emplace_back("Roboto", text, label.size, kWhite);
        kept.push_back(TTF_CreateText(p.engine, p.Ttf(label.size), AsString(text).c_str(), 0));
    }
    const double ratio = PairedRatio::Measure(
        [&] {
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                p.text->Draw(blocks[i], 5, static_cast<int>(i) * 28);
            }
            p.Flush();
        },
        [&] {
            for (std::size_t i = 0; i < kept.size(); ++i) {
                TTF_DrawRendererText(kept[i], 5, static_cast<float>(i) * 28);
            }
            p.Flush();
        },
        kRounds);
    for (TTF_Text* text : kept) {
        TTF_DestroyText(text);
    }
    Row("frame of 20 kept 40ch labels 16-24px, ours ÷ SDL3_ttf", ratio, 0.50);
}

// Ten variants of a text, each with a different last character.
std::vector<std::u8string> Variants(const std::u8string& text)
{
    std::vector<std::u8string> variants;
    for (char8_t digit = u8'0'; digit <= u8'9'; ++digit) {
        variants.push_back(text + digit);
    }
    return variants;
}

// One text drawn by each side as a text that changed since the last call: ours through DrawText,
// SDL3_ttf's made, drawn and destroyed.
void DrawOurs(Peers& p, const std::u8string& text, int size, bool kerning, float y)
{
    p.text->DrawText("Roboto", text, size, kWhite, 10, static_cast<int>(y),
                     {0, TextAlign::Left, kerning});
}

void DrawPeers(Peers& p, const std::u8string& text, int size, bool kerning, float y)
{
    TTF_Text* made = TTF_CreateText(p.engine, p.Ttf(size, kerning), AsString(text).c_str(), 0);
    TTF_DrawRendererText(made, 10, y);
    TTF_DestroyText(made);
}

// A different last character on every call: neither side can keep the text. Kerning on or off
// on both sides.
void ChangingTexts(Peers& p, const std::vector<Workload>& workloads, bool kerning)
{
    const std::string on = kerning ? "kerning on, " : "kerning off, ";
    for (const Workload& w : workloads) {
        const std::vector<std::u8string> variants = Variants(w.text);
        std::size_t ours = 0;
        std::size_t peer = 0;
        const double ratio = PairedRatio::Measure(
            [&] {
                DrawOurs(p, variants[ours++ % variants.size()], w.size, kerning, 10);
                p.Flush();
            },
            [&] {
                DrawPeers(p, variants[peer++ % variants.size()], w.size, kerning, 10);
                p.Flush();
            },
            kRounds);
        Row("UTF-8 DrawText ÷ TTF create+draw+destroy, " + on + w.name, ratio, 0.85);
    }
}

// A frame of twenty 40-character labels that each change on every frame, one under another.
void ChangingLabels(Peers& p, bool kerning)
{
    std::vector<std::vector<std::u8string>> variants;
    std::vector<int> sizes;
    for (const Label& label : DummyFrame::ShortLabels()) {
        variants.push_back(Variants(Utf8OfLatin1(label.text)));
        sizes.push_back(label.size);
    }
    const auto frame = [&](auto draw, std::size_t& count) {
        const std::size_t which = count++ % 10;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            draw(p, variants[i][which], sizes[i], kerning, static_cast<float>(i) * 28);
        }
        p.Flush();
    };
    std::size_t ours = 0;
    std::size_t peer = 0;
    const double ratio = PairedRatio::Measure([&] { frame(DrawOurs, ours); },
                                              [&] { frame(DrawPeers, peer); }, kRounds);
    Row(std::string("frame of 20 changing 40ch labels 16-24px, kerning ") +
            (kerning ? "on" : "off"),
        ratio, 0.85);
}

void Utf8BesideBytes(Peers& p)
{
    const std::string ascii =
        "The quick brown fox jumps over the lazy dog, 0123456789 times a frame.";
    const std::u8string utf8(ascii.begin(), ascii.end());
    const double ratio = PairedRatio::Measure(
        [&] {
            p.text->DrawText("Roboto", utf8, 24, kWhite, 10, 10);
            p.Flush();
        },
        [&] {
            p.text->DrawText("Roboto", Latin1(ascii), 24, kWhite, 10, 10);
            p.Flush();
        },
        kRounds);
    Row("UTF-8 DrawText of ASCII ÷ byte DrawText, 24px", ratio, 1.10);
}

void WrappedParagraph(Peers& p)
{
    const std::u8string paragraph = Paragraph();
    const std::string asBytes = AsString(paragraph);
    int ourWidth = 0;
    int ourHeight = 0;
    int peerWidth = 0;
    int peerHeight = 0;
    TTF_Text* sized = TTF_CreateText(p.engine, p.Ttf(20), asBytes.c_str(), 0);
    TTF_SetTextWrapWidth(sized, 600);
    if (!p.text->MeasureText("Roboto", paragraph, 20, &ourWidth, &ourHeight,
                             {600, TextAlign::Left, true}) ||
        !TTF_GetTextSize(sized, &peerWidth, &peerHeight)) {
        std::cerr << "utf8 bench: the paragraph was not laid out\n";
    }
    TTF_DestroyText(sized);
    std::printf("(the paragraph: ours %d x %d, SDL3_ttf %d x %d)\n", ourWidth, ourHeight, peerWidth,
                peerHeight);
    const double ratio = PairedRatio::Measure(
        [&] {
            int w = 0;
            int h = 0;
            p.text->MeasureText("Roboto", paragraph, 20, &w, &h, {600, TextAlign::Left, true});
        },
        [&] {
            TTF_Text* made = TTF_CreateText(p.engine, p.Ttf(20), asBytes.c_str(), 0);
            TTF_SetTextWrapWidth(made, 600);
            int w = 0;
            int h = 0;
            TTF_GetTextSize(made, &w, &h);
            TTF_DestroyText(made);
        },
        kRounds);
    Row("2000ch paragraph wrapped at 600px: layout ÷ TTF create+wrap+size", ratio, 0.80);
}

struct ShapedWorkload {
    const char* name;
    const char* font;
    std::u8string text;
    int size;
    TTF_Direction direction;
    const char* script;
};

std::vector<ShapedWorkload> ShapedWorkloads()
{
    return {
        {"Arabic sentence 32px", "DejaVu", u8"مرحبا بالعالم، هذه جملة عربية قصيرة للقياس", 32,
         TTF_DIRECTION_RTL, "Arab"},
        {"Devanagari sentence 32px", "Devanagari", u8"नमस्ते दुनिया, यह मापने के लिए एक छोटा वाक्य है", 32,
         TTF_DIRECTION_LTR, "Deva"},
        {"mixed-direction line 24px", "DejaVu", u8"Score 120 points: שלום עולם and 42 more", 24,
         TTF_DIRECTION_LTR, "Latn"},
    };
}

// Three letters of the alphabet that spell n: a text made of them is new for 1000 calls.
std::u8string Spelled(unsigned n, const std::vector<std::u8string>& alphabet)
{
    std::u8string letters;
    for (int place = 0; place < 3; ++place) {
        letters += alphabet[n % alphabet.size()];
        n /= static_cast<unsigned>(alphabet.size());
    }
    return letters;
}

// Changing shaped text, two ways: a different last digit on every call (as ChangingTexts; a
// digit in right-to-left text is a run of its own, so the sentence's run is shaped once and
// kept), and three new letters of the sentence's own script at its end (its run is new for
// 1000 calls, shaped anew each time).
void ShapedChanging(Peers& p)
{
    const std::map<std::string, std::vector<std::u8string>> alphabets = {
        {"Arab", {u8"ب", u8"ت", u8"ث", u8"ج", u8"ح", u8"خ", u8"د", u8"س", u8"ش", u8"ل"}},
        {"Deva", {u8"क", u8"ख", u8"ग", u8"घ", u8"च", u8"ज", u8"ट", u8"त", u8"न", u8"म"}},
        {"Latn", {u8"a", u8"b", u8"c", u8"d", u8"e", u8"g", u8"h", u8"k", u8"m", u8"n"}},
    };
    for (const bool newRun : {false, true}) {
        for (const ShapedWorkload& w : ShapedWorkloads()) {
            std::vector<std::u8string> variants;
            for (unsigned n = 0; n < (newRun ? 1000u : 10u); ++n) {
                variants.push_back(newRun ? w.text + Spelled(n, alphabets.at(w.script))
                                          : w.text + static_cast<char8_t>(u8'0' + n));
            }
            TTF_Font* font = p.ShapedTtf(w.font, w.size, w.direction, w.script);
            std::size_t ours = 0;
            std::size_t peer = 0;
            const double ratio = PairedRatio::Measure(
                [&] {
                    p.text->DrawText(w.font, variants[ours++ % variants.size()], w.size, kWhite, 10,
                                     10);
                    p.Flush();
                },
                [&] {
                    const std::string text = AsString(variants[peer++ % variants.size()]);
                    TTF_Text* made = TTF_CreateText(p.engine, font, text.c_str(), 0);
                    TTF_DrawRendererText(made, 10, 10);
                    TTF_DestroyText(made);
                    p.Flush();
                },
                kRounds);
            Row(std::string("shaped DrawText ÷ TTF create+draw+destroy, ") + w.name +
                    (newRun ? ", new letters" : ", new digit"),
                ratio, 0.85);
        }
    }
}

void ShapedKept(Peers& p)
{
    for (const ShapedWorkload& w : ShapedWorkloads()) {
        TextBlock block(w.font, w.text, w.size, kWhite);
        TTF_Text* kept =
            TTF_CreateText(p.engine, p.ShapedTtf(w.font, w.size, w.direction, w.script),
                           AsString(w.text).c_str(), 0);
        const double ratio = PairedRatio::Measure(
            [&] {
                p.text->Draw(block, 10, 10);
                p.Flush();
            },
            [&] {
                TTF_DrawRendererText(kept, 10, 10);
                p.Flush();
            },
            kRounds);
        TTF_DestroyText(kept);
        Row(std::string("shaped kept block ÷ kept TTF_Text, ") + w.name, ratio, 0.80);
    }
}

// Latin through a build with the shaper beside the same text kept from it, three new letters
// on every call: as set (TextShaping::Auto finds nothing to shape and skips it), and forced
// through HarfBuzz.
void LatinShapedBesideUnshaped(Peers& p)
{
    const std::u8string sentence = u8"The quick brown fox jumps over the lazy dog, at 24 px ";
    const std::vector<std::u8string> alphabet = {u8"a", u8"b", u8"c", u8"d", u8"e",
                                                 u8"g", u8"h", u8"k", u8"m", u8"n"};
    std::vector<std::u8string> variants;
    for (unsigned n = 0; n < 1000; ++n) {
        variants.push_back(sentence + Spelled(n, alphabet));
    }
    for (const TextShaping shaping : {TextShaping::Auto, TextShaping::Always}) {
        std::size_t shaped = 0;
        std::size_t unshaped = 0;
        const double ratio = PairedRatio::Measure(
            [&] {
                p.text->DrawText("Roboto", variants[shaped++ % variants.size()], 24, kWhite, 10, 10,
                                 {0, TextAlign::Start, true, {}, shaping});
                p.Flush();
            },
            [&] {
                p.text->DrawText("Roboto", variants[unshaped++ % variants.size()], 24, kWhite, 10,
                                 10, {0, TextAlign::Start, true, {}, TextShaping::Never});
                p.Flush();
            },
            kRounds);
        Row(shaping == TextShaping::Auto ? "Latin DrawText, shaping Auto ÷ Never, 24px"
                                         : "Latin DrawText, shaping Always ÷ Never, 24px",
            ratio, 1.10);
    }
}

} // namespace

int main()
{
    Peers peers;
    if (!peers.Open()) {
        return 1;
    }
    const std::vector<Workload> workloads = Workloads();
    std::printf("| measure (paired, median of %d rounds) | ratio | goal | |\n|---|---|---|---|\n",
                kRounds);
    KeptBlocks(peers, workloads);
    KeptLabels(peers);
    for (const bool kerning : {true, false}) {
        ChangingTexts(peers, workloads, kerning);
        ChangingLabels(peers, kerning);
    }
    Utf8BesideBytes(peers);
    WrappedParagraph(peers);
    ShapedChanging(peers);
    ShapedKept(peers);
    LatinShapedBesideUnshaped(peers);
    peers.Close();
    return 0;
}
