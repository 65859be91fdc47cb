// InputEdges: forgets the edges of Input's tables and of the other devices once an Update has
// taken them.
#include "pinewhistle/InputEdges.h"

#include "input/InputDevices.h"
#include "pinewhistle/input/Input.h"

namespace pinewhistle {

InputEdges::InputEdges(bool clearKeyEdges) : keyEdgesPerFrame(clearKeyEdges) {}

void InputEdges::BeforePump()
{
    // Edges no Update has seen yet (a fixed step's frame that ran none) wait for the next one.
    if (taken) {
        Forget();
    }
    taken = false;
}

void InputEdges::UpdateRan()
{
    taken = true;
}

void InputEdges::StepRan()
{
    // A press is one press: the frame's edges and typed text belong to its first step.
    if (!taken) {
        Forget();
        taken = true;
    }
}

void InputEdges::Forget() const
{
    if (keyEdgesPerFrame) {
        Input::ClearFrameState();
    }
    InputDevices::BeginFrame();
}

} // namespace pinewhistle
