// savedata: counts the game's starts in a file of its save data, read at start-up and written
// back at once; a damaged file is kept aside, one that cannot be read is never saved over.
#include <pinewhistle/Engine.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/storage/SaveData.h>
#include <pinewhistle/text/TextRenderer.h>

#include <charconv>
#include <memory>
#include <span>
#include <string>

namespace pw = pinewhistle;

namespace {

// The count of earlier starts, or nothing when the bytes are not a plain number.
bool ParseCount(std::span<const unsigned char> bytes, int& count)
{
    const char* first = reinterpret_cast<const char*>(bytes.data());
    const char* last = first + bytes.size();
    const std::from_chars_result parsed = std::from_chars(first, last, count);
    return parsed.ec == std::errc() && parsed.ptr == last && count >= 0;
}

// The line to show, after reading the count and writing it one higher.
std::string CountStart()
{
    const pw::SaveData& save = pw::Engine::GetSaveData();
    int count = 0;
    const pw::SaveResult read = save.Read("starts.txt", [&](std::span<const unsigned char> bytes) {
        return ParseCount(bytes, count);
    });
    switch (read.status) {
    case pw::SaveStatus::Ok:
        break;
    case pw::SaveStatus::Missing: // a first start
    case pw::SaveStatus::Damaged: // kept aside as starts.txt.damaged; started again
        count = 0;
        break;
    default: // Unreadable, Refused, Failed: the line says why; nothing is written over it
        return read.problem;
    }
    const pw::SaveResult written = save.WriteText("starts.txt", std::to_string(count + 1));
    if (!written.Ok()) {
        return written.problem;
    }
    return "Starts so far: " + std::to_string(count + 1);
}

class SaveScene : public pw::Scene {
public:
    SaveScene() : line(CountStart()) {}
    void Update(float /*dt*/) override {}
    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& text) override
    {
        text.DrawText("Roboto", line, 20, {255, 255, 255, 255}, 20, 20, {.wrapWidth = 760});
    }

private:
    std::string line;
};

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle savedata";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    // The user's preferences folder for these names (~/.local/share/Pinewhistle/Guides/ on
    // Linux, %APPDATA%\Pinewhistle\Guides\ on Windows, IndexedDB in the browser).
    settings.save = {.organisation = "Pinewhistle", .application = "Guides"};
    settings.firstScene = [] { return std::make_unique<SaveScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
