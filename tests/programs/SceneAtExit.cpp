// A program that leaves a scene active when main returns, the scene's destructor asking for a
// switch of its own: "clear" clears, "set" sets a second scene. It reports what the destructors
// see on standard output; the process must end with status 0.
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>

#include <iostream>
#include <memory>
#include <string>

namespace pw = pinewhistle;

namespace {

std::string requestInDestructor;

std::string Current()
{
    return pw::SceneManager::GetCurrentScene() == nullptr ? "none" : "a scene";
}

class Second : public pw::Scene {
public:
    ~Second() override { std::cout << "second destroyed (current " << Current() << ")\n"; }
    void OnEnter() override { std::cout << "second entered\n"; }
    void Update(float /*dt*/) override {}
    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& /*textRenderer*/) override {}
};

class Level : public pw::Scene {
public:
    ~Level() override
    {
        std::cout << "level destroyed (current " << Current() << ")\n";
        if (requestInDestructor == "clear") {
            pw::SceneManager::ClearScene();
        } else if (requestInDestructor == "set") {
            pw::SceneManager::SetScene(std::make_unique<Second>());
        }
    }
    void OnExit() override { std::cout << "level exited\n"; }
    void Update(float /*dt*/) override {}
    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& /*textRenderer*/) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    requestInDestructor = argc > 1 ? argv[1] : "";
    pw::SceneManager::SetScene(std::make_unique<Level>());
    return 0;
}
