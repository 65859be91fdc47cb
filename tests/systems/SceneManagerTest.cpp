// Scene switching: the order of exit, destruction and enter, and what the manager answers
// during each of them.
#include "pinewhistle/systems/SceneManager.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Logs every call it receives together with the scene the manager reports at that moment.
class RecordingScene : public Scene {
public:
    // Runs short scripts of scene changes and frame calls against the static SceneManager and
    // compares the log they leave. The scenes write that log themselves, each line naming the
    // scene, the call and the scene the manager reports just then. The log is shared by reference
    // and must outlive the scenes writing to it.
    RecordingScene(std::string sceneName, std::vector<std::string>& sharedLog)
        : name(std::move(sceneName)), log(sharedLog)
    {}
    // The name and the log reference are still usable here, as members go only after the
    // destructor's body.
    ~RecordingScene() override { Record("destroyed"); }

    void OnEnter() override { Record("enter"); }
    void OnExit() override { Record("exit"); }
    void Update(float dt) override { Record("update " + std::to_string(dt)); }
    void Render(Renderer&, TextRenderer&) override { Record("render"); }

private:
    void Record(const std::string& what)
    {
        // Asked anew at every call, since the answer changes in the middle of a switch.
        const Scene* current = SceneManager::GetCurrentScene();
        const auto* recording = dynamic_cast<const RecordingScene*>(current);
        // "none" stands for no scene and "?" for a scene of another type, so neither passes for a
        // named one.
        const std::string seen = current == nullptr ? "none" : recording ? recording->name : "?";
        log.push_back(name + " " + what + " (current " + seen + ")");
    }

    std::string name;
    std::vector<std::string>& log;
};

// The steps run in order, and the expected lines must match the whole log, so an extra call fails
// as well as a missing one.
struct Script {
    const char* name;
    std::vector<std::string> steps; // "set A", "set null", "clear", "update", "render"
    std::vector<std::string> expected;
};

// The "current" part pins when the manager changes its answer. In "set A", "set B", A still sees
// itself during exit, but B is already current when A is destroyed, before B enters.
const Script kScripts[] = {
    {"update and render with no scene call nothing", {"update", "render", "clear"}, {}},
    {"set with none active only enters", {"set A"}, {"A enter (current A)"}},
    {"set null with none active does nothing", {"set null"}, {}},
    {"replace exits, destroys, then enters",
     {"set A", "set B"},
     {"A enter (current A)", "A exit (current A)", "A destroyed (current B)",
      "B enter (current B)"}},
    {"set null exits and destroys",
     {"set A", "set null"},
     {"A enter (current A)", "A exit (current A)", "A destroyed (current none)"}},
    {"clear twice acts once",
     {"set A", "clear", "clear"},
     {"A enter (current A)", "A exit (current A)", "A destroyed (current none)"}},
    {"frame calls reach the active scene",
     {"set A", "update", "render"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A render (current A)"}},
};

} // namespace

TEST(SceneManager, SwitchingFollowsExitDestroyEnter)
{
    Renderer renderer;
    // Null pointers are enough, because RecordingScene's Render ignores both arguments.
    TextRenderer textRenderer(nullptr, nullptr);
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        std::vector<std::string> log;
        for (const std::string& step : script.steps) {
            // True only when the step begins with "set "; the name is what follows those four
            // characters, so "set B" gives "B".
            if (step.rfind("set ", 0) == 0) {
                const std::string name = step.substr(4);
                SceneManager::SetScene(
                    name == "null" ? nullptr : std::make_unique<RecordingScene>(name, log));
            } else if (step == "clear") {
                SceneManager::ClearScene();
            } else if (step == "update") {
                // 0.25 is exact in binary, and std::to_string prints six decimals, hence
                // "0.250000" in the expected line.
                SceneManager::Update(0.25f);
            } else if (step == "render") {
                SceneManager::Render(renderer, textRenderer);
            }
        }
        // Compared before the clean-up below, which would add the exit and destruction lines of a
        // scene still active.
        EXPECT_EQ(log, script.expected);
        // The manager's scene outlives the loop's turn, while the log does not: a scene left
        // active would later write to a destroyed log and leak into the next script.
        SceneManager::ClearScene();
        EXPECT_EQ(SceneManager::GetCurrentScene(), nullptr);
    }
}
