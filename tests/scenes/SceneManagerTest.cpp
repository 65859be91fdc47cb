// Scene switching: the order of exit, destruction and enter, what the manager answers during
// each of them, switches that a scene asks for from inside its own hooks, hooks that throw, and
// the scene still active at process exit.
#include "pinewhistle/scenes/SceneManager.h"

#include "ChildProcess.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Scene switches that scenes ask for from their own hooks: "A update" -> the scenes A requests,
// in order, while its Update runs ("null" clears, "throw" throws from the hook).
using Requests = std::map<std::string, std::vector<std::string>>;

// Logs every call it receives together with the scene the manager reports at that moment, and
// makes the requests scripted for that call before it returns.
class RecordingScene : public Scene {
public:
    // The log and the requests are held by reference and must outlive the scene, which writes to
    // the log even from its destructor.
    RecordingScene(std::string sceneName, std::vector<std::string>& sharedLog,
                   const Requests& scriptedRequests)
        : name(std::move(sceneName)), log(sharedLog), requests(scriptedRequests)
    {}
    // Records without going through Hook, so destruction makes no scripted requests. It also logs
    // scenes that were replaced before they were ever entered.
    ~RecordingScene() override { Record("destroyed"); }

    void OnEnter() override { Hook("enter", "enter"); }
    void OnExit() override { Hook("exit", "exit"); }
    // The key for looking up requests stays "update", while the logged text carries the time step.
    // std::to_string prints six decimals, so 0.25 appears as "update 0.250000".
    void Update(float dt) override { Hook("update", "update " + std::to_string(dt)); }
    void Render(Renderer&, TextRenderer&) override { Hook("render", "render"); }

    static std::unique_ptr<Scene> Make(const std::string& name, std::vector<std::string>& log,
                                       const Requests& requests)
    {
        // A null pointer lets steps and requests ask for a clear through SetScene, with the name
        // "null".
        return name == "null" ? nullptr : std::make_unique<RecordingScene>(name, log, requests);
    }

private:
    // A hook without a script logs one line. A scripted one also logs "returns" or "throws" after
    // its requests, so the log shows whether a switch happened inside the hook or after it.
    void Hook(const std::string& hook, const std::string& what)
    {
        Record(what);
        const auto scripted = requests.find(name + " " + hook);
        if (scripted == requests.end()) {
            return;
        }
        for (const std::string& target : scripted->second) {
            if (target == "throw") {
                // The throw skips the remaining targets and the "returns" line. Requests made
                // earlier in the same hook have already reached the manager.
                Record(hook + " throws");
                throw std::runtime_error(name + " " + hook);
            }
            // Called while the manager is still running this scene's hook. The new scene gets the
            // same log and requests, so it can ask for switches in its own hooks too.
            SceneManager::SetScene(Make(target, log, requests));
        }
        Record(hook + " returns");
    }

    void Record(const std::string& what)
    {
        // Asked at the moment of logging, which is how the tests see that the manager already
        // names the new scene while the old one is being destroyed.
        const Scene* current = SceneManager::GetCurrentScene();
        const auto* recording = dynamic_cast<const RecordingScene*>(current);
        // "none" means no active scene, and "?" a scene of some other class than this one.
        const std::string seen = current == nullptr ? "none" : recording ? recording->name : "?";
        log.push_back(name + " " + what + " (current " + seen + ")");
    }

    std::string name;
    std::vector<std::string>& log;
    const Requests& requests;
};

struct Script {
    const char* name;
    std::vector<std::string> steps; // "set A", "set null", "clear", "update", "render"
    // The whole log in order, with a "caught" line for each exception that reached the test. It is
    // compared as a whole, so an extra call fails as surely as a missing one.
    std::vector<std::string> expected;
    // Empty by default, so rows whose scenes ask for nothing can leave it out.
    Requests requests = {};
};

// Take the row where A asks for B and then C in one update. B is waiting when C replaces it, so B
// is destroyed at once, never entered, while A is still current. Then A's update returns, A exits,
// the manager names C, A is destroyed, and C is entered. In the expected logs, the lines after
// "returns" are what the manager put off until the hook was done.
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
    {"a switch asked for in update waits until update returns; render reaches the new scene",
     {"set A", "update", "render"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A update returns (current A)",
      "A exit (current A)", "A destroyed (current B)", "B enter (current B)",
      "B render (current B)"},
     {{"A update", {"B"}}}},
    {"a switch asked for in render waits until render returns",
     {"set A", "render", "update"},
     {"A enter (current A)", "A render (current A)", "A render returns (current A)",
      "A exit (current A)", "A destroyed (current B)", "B enter (current B)",
      "B update 0.250000 (current B)"},
     {{"A render", {"B"}}}},
    {"the last of two requests in one hook wins; the first scene is never entered",
     {"set A", "update"},
     {"A enter (current A)", "A update 0.250000 (current A)", "B destroyed (current A)",
      "A update returns (current A)", "A exit (current A)", "A destroyed (current C)",
      "C enter (current C)"},
     {{"A update", {"B", "C"}}}},
    {"a clear asked for in update waits until update returns",
     {"set A", "update", "render"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A update returns (current A)",
      "A exit (current A)", "A destroyed (current none)"},
     {{"A update", {"null"}}}},
    {"a switch asked for in the new scene's enter follows once enter returns",
     {"set A", "update"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A update returns (current A)",
      "A exit (current A)", "A destroyed (current B)", "B enter (current B)",
      "B enter returns (current B)", "B exit (current B)", "B destroyed (current C)",
      "C enter (current C)"},
     {{"A update", {"B"}}, {"B enter", {"C"}}}},
    {"a switch asked for in enter during an outside switch follows before SetScene returns",
     {"set A", "update"},
     {"A enter (current A)", "A enter returns (current A)", "A exit (current A)",
      "A destroyed (current B)", "B enter (current B)", "B update 0.250000 (current B)"},
     {{"A enter", {"B"}}}},
    {"after a hook has thrown, a switch from outside is done at once",
     {"set A", "update", "set B"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A update throws (current A)",
      "caught A update", "A exit (current A)", "A destroyed (current B)", "B enter (current B)"},
     {{"A update", {"throw"}}}},
    {"after a hook has thrown, a clear from outside is done at once",
     {"set A", "render", "clear"},
     {"A enter (current A)", "A render (current A)", "A render throws (current A)",
      "caught A render", "A exit (current A)", "A destroyed (current none)"},
     {{"A render", {"throw"}}}},
    {"a switch asked for before the throw is dropped with it",
     {"set A", "update", "update"},
     {"A enter (current A)", "A update 0.250000 (current A)", "A update throws (current A)",
      "B destroyed (current A)", "caught A update", "A update 0.250000 (current A)",
      "A update throws (current A)", "B destroyed (current A)", "caught A update"},
     {{"A update", {"B", "throw"}}}},
    {"an entered scene that throws stays entered; the next switch exits it",
     {"set A", "set B"},
     {"A enter (current A)", "A enter throws (current A)", "caught A enter", "A exit (current A)",
      "A destroyed (current B)", "B enter (current B)"},
     {{"A enter", {"throw"}}}},
    {"a switch asked for in exit follows the switch under way",
     {"set A", "set B"},
     {"A enter (current A)", "A exit (current A)", "A exit returns (current A)",
      "A destroyed (current B)", "B enter (current B)", "B exit (current B)",
      "B destroyed (current C)", "C enter (current C)"},
     {{"A exit", {"C"}}}},
};

} // namespace

TEST(SceneManager, SwitchingFollowsExitDestroyEnter)
{
    // The renderers are only passed through: RecordingScene ignores both, so a default Renderer
    // and a TextRenderer built from null pointers are enough.
    Renderer renderer;
    TextRenderer textRenderer(nullptr, nullptr);
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        // A new log for each script. The scenes refer to it, so none may still be active when the
        // loop body ends.
        std::vector<std::string> log;
        for (const std::string& step : script.steps) {
            // The try covers one step and not the script, so the steps after a throw still run and
            // show what state the manager was left in.
            try {
                // Searching backwards from position 0 can match only at the start, so this tests
                // for a prefix. "set A" then gives the name "A" from its fifth character on.
                if (step.rfind("set ", 0) == 0) {
                    const std::string name = step.substr(4);
                    SceneManager::SetScene(RecordingScene::Make(name, log, script.requests));
                } else if (step == "clear") {
                    SceneManager::ClearScene();
                } else if (step == "update") {
                    // A quarter is exact in binary, so the logged time step has no rounding in it.
                    SceneManager::Update(0.25f);
                } else if (step == "render") {
                    SceneManager::Render(renderer, textRenderer);
                }
            } catch (const std::runtime_error& error) {
                // The game catches what its scene threw and goes on.
                log.push_back(std::string("caught ") + error.what());
            }
        }
        // Compared before the clear below, which adds exit and destruction lines of its own when a
        // script leaves a scene active.
        EXPECT_EQ(log, script.expected);
        // The manager's state is shared by the whole process. Clearing it gives the next script an
        // empty start and destroys the last scene while its log still exists.
        SceneManager::ClearScene();
        EXPECT_EQ(SceneManager::GetCurrentScene(), nullptr);
    }
}

TEST(SceneManager, SceneLeftActiveAtExitIsDestroyedOnce)
{
    // A real process exit: the scene is destroyed with the manager's class-wide state, after
    // main has returned, and asks for a switch from its destructor.
    struct Case {
        // Passed to the child program as its argument, to choose what the scene asks for while it
        // is destroyed.
        const char* request;
        std::string out;
    };
    // In the last row the scene hands over a second one from its destructor. That one must be
    // destroyed too, without being entered, so it adds one line and no more.
    const Case cases[] = {
        {"none", "level destroyed (current none)\n"},
        {"clear", "level destroyed (current none)\n"},
        {"set", "level destroyed (current none)\nsecond destroyed (current none)\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.request);
        ChildProcess::Options options;
        options.argv = {PINEWHISTLE_SCENE_AT_EXIT, row.request};
        ChildProcess program(options);
        // The wait is bounded, so a child that hangs during its exit cannot hold up the test run
        // without end.
        const ChildProcess::Exit exit = program.Wait(std::chrono::seconds(20));
        // Checked first, because the status is an exit code only if the program exited by itself.
        // Otherwise it is the number of the signal that ended it.
        ASSERT_TRUE(exit.exited) << "ended by signal " << exit.status;
        EXPECT_EQ(exit.status, 0) << program.Err();
        // The complete output is compared, so a second destruction or a late enter would show up
        // as an extra line.
        EXPECT_EQ(program.Out(), row.out) << "no OnExit, no second destruction, nothing entered";
    }
}
