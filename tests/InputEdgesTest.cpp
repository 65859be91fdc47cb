// When a frame's key edges end, played as the frame loop plays it: a pump that gathers a press,
// then the frame's one Update or its fixed steps, then the next frame's pump.
#include "pinewhistle/InputEdges.h"

#include "pinewhistle/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// One step of the loop: 'P' a pump that gathers a press of the key, 'p' a pump without events,
// 'U' the frame's one Update, 'S' one fixed step; then whether the key reads as pressed.
struct Step {
    char call;
    bool pressed;
};

struct Case {
    const char* name;
    bool clearKeyEdges;
    std::vector<Step> steps;
};

void KeyEvent(SDL_EventType type)
{
    SDL_Event event{};
    event.type = type;
    event.key.scancode = SDL_SCANCODE_SPACE;
    event.key.down = type == SDL_EVENT_KEY_DOWN;
    Input::HandleEvent(event);
}

} // namespace

TEST(InputEdges, APressBelongsToTheFirstUpdateAfterItsPump)
{
    const std::vector<Case> cases = {
        {"one Update: its Render still sees the press, the next pump forgets it",
         true,
         {{'P', true}, {'U', true}, {'p', false}, {'U', false}}},
        {"fixed steps: the first takes the press, the later ones do not see it",
         true,
         {{'P', true}, {'S', false}, {'S', false}, {'p', false}}},
        {"a frame of no step keeps the press for the next frame's first step",
         true,
         {{'P', true}, {'p', true}, {'S', false}}},
        {"the program's tables keep their edges from the start",
         false,
         {{'P', true}, {'U', true}, {'p', true}, {'S', true}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        KeyEvent(SDL_EVENT_KEY_UP);
        Input::ClearFrameState();
        InputEdges edges(row.clearKeyEdges);
        for (const Step& step : row.steps) {
            SCOPED_TRACE(std::string(1, step.call));
            switch (step.call) {
            case 'P':
                edges.BeforePump();
                KeyEvent(SDL_EVENT_KEY_DOWN);
                break;
            case 'p':
                edges.BeforePump();
                break;
            case 'U':
                edges.UpdateRan();
                break;
            default:
                edges.StepRan();
                break;
            }
            EXPECT_EQ(Input::IsKeyPressed(SDL_SCANCODE_SPACE), step.pressed);
        }
    }
    KeyEvent(SDL_EVENT_KEY_UP);
    Input::ClearFrameState();
}
