// languages: one line each of Arabic, Hebrew with numbers, Devanagari, Thai, Greek and Cyrillic,
// shaped and ordered as their readers read them, and a name field that takes any of them: type
// (Enter starts and ends the typing), move the caret with Left and Right, or click where it
// should go; right-to-left text puts it on the right. DejaVu Sans writes the Latin, Greek,
// Cyrillic, Arabic and Hebrew; Noto Sans Devanagari and Noto Sans Thai are its fallbacks.
#include <pinewhistle/Engine.h>
#include <pinewhistle/core/Utf8.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/FontManager.h>
#include <pinewhistle/text/TextBlock.h>
#include <pinewhistle/text/TextRenderer.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr SDL_Color kInk{235, 235, 235, 255};
constexpr SDL_Color kCaret{255, 200, 60, 255};
constexpr int kLeft = 40;
constexpr int kFieldY = 500;
constexpr int kFieldWidth = 720;

struct Line {
    const char* language;
    const char* text;
};

constexpr Line kLines[] = {
    {"Arabic", "مرحبا بالعالم، أهلاً وسهلاً"},
    {"Hebrew", "שלום עולם, 2027 שנים ו־42 ימים"},
    {"Devanagari", "नमस्ते दुनिया, क्षत्रिय"},
    {"Thai", "สวัสดีครับ ภาษาไทย"},
    {"Greek", "Καλημέρα κόσμε"},
    {"Cyrillic", "Здравствуй, мир"},
};

// The name the player types, with a caret placed by code point.
class NameField {
public:
    void Update(pw::TextRenderer& text)
    {
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_RETURN)) {
            if (typing) {
                pw::TextInput::Stop();
                typing = false;
                std::cout << "Name: " << name << "\n";
            } else {
                typing = pw::TextInput::Start();
            }
        }
        if (typing && !pw::TextInput::GetText().empty()) {
            const std::size_t at = pw::Utf8::CutToCodePoints(name, caret);
            name.insert(at, pw::TextInput::GetText());
            caret += pw::Utf8::Count(pw::TextInput::GetText());
        }
        if (typing && pw::Input::IsKeyPressed(SDL_SCANCODE_BACKSPACE) && caret > 0) {
            const std::size_t end = pw::Utf8::CutToCodePoints(name, caret);
            const std::size_t start = pw::Utf8::CutToCodePoints(name, caret - 1);
            name.erase(start, end - start);
            --caret;
        }
        const std::size_t length = pw::Utf8::Count(name);
        // Left and Right move through the text as it is read: in Hebrew, Left goes forwards.
        const bool rightToLeft = Caret(text).rightToLeft;
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_RIGHT)) {
            caret = rightToLeft ? (caret > 0 ? caret - 1 : 0) : std::min(caret + 1, length);
        }
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_LEFT)) {
            caret = rightToLeft ? std::min(caret + 1, length) : (caret > 0 ? caret - 1 : 0);
        }
        if (pw::Input::IsMouseButtonPressed(SDL_BUTTON_LEFT)) {
            std::size_t clicked = caret;
            if (text.HitTest(Block(), pw::Input::GetMouseX() - kLeft,
                             pw::Input::GetMouseY() - kFieldY, clicked)) {
                caret = clicked;
            }
        }
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text)
    {
        renderer.DrawRect(kLeft - 4, kFieldY - 4, kFieldWidth + 8, 40, {50, 50, 70, 255});
        text.Draw(Block(), kLeft, kFieldY);
        if (typing) {
            const pw::TextCaret at = Caret(text);
            renderer.DrawRect(kLeft + at.x, kFieldY + at.y, 2, at.height, kCaret);
        }
        text.DrawText("Sans", typing ? "Enter ends the name" : "Enter: type a name", 16, kInk,
                      kLeft, kFieldY + 44);
    }

private:
    pw::TextBlock& Block()
    {
        block.SetText(name);
        return block;
    }

    pw::TextCaret Caret(pw::TextRenderer& text)
    {
        pw::TextCaret at;
        static_cast<void>(text.GetCaret(Block(), caret, at));
        return at;
    }

    std::string name;
    std::size_t caret = 0;
    bool typing = false;
    pw::TextBlock block{"Sans", "", 28, kInk, {.wrapWidth = kFieldWidth}};
};

class LanguagesScene : public pw::Scene {
public:
    LanguagesScene()
    {
        for (const Line& line : kLines) {
            blocks.emplace_back("Sans", line.text, 32, kInk, pw::TextOptions{.wrapWidth = 520});
        }
    }

    void Update(float /*dt*/) override { field.Update(pw::Engine::GetTextRenderer()); }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        for (std::size_t at = 0; at < blocks.size(); ++at) {
            const int y = 40 + static_cast<int>(at) * 70;
            text.DrawText("Sans", kLines[at].language, 18, {160, 160, 180, 255}, kLeft, y + 10);
            text.Draw(blocks[at], kLeft + 200, y);
        }
        field.Render(renderer, text);
    }

private:
    std::vector<pw::TextBlock> blocks;
    NameField field;
};

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle languages";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.fonts = {{"Sans", "Assets/fonts/DejaVuSans.ttf"},
                      {"Devanagari", "Assets/fonts/NotoSansDevanagari-Regular.ttf"},
                      {"Thai", "Assets/fonts/NotoSansThai-Regular.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.firstScene = [] { return std::make_unique<LanguagesScene>(); };
    settings.input.textInput = false;
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    pw::Engine::GetFontManager().SetFallbacks("Sans", {"Devanagari", "Thai"});
    engine.Run();
    engine.Shutdown();
    return 0;
}
