/// @class pinewhistle::InputEdges
/// When a frame's input edges end: the pressed and released edges of keys, mouse buttons and
/// gamepads, the wheel's scroll and the typed text that a frame's event pump gathers belong to
/// the first Update that runs after it, and are forgotten once that Update has run: at the next
/// pump with one Update a frame, at once after the first of a fixed step's Updates. A frame
/// that runs no Update keeps them for the next.
#pragma once

namespace pinewhistle {

class InputEdges {
public:
    /// The engine's own program's: the key and mouse tables keep their edges from the start
    /// (the gamepads' edges and the typed text are still each frame's).
    InputEdges() = default;
    /// With clearKeyEdges, the key and mouse tables' edges end as the gamepads' do
    /// (Input::ClearFrameState); without, they are kept (FrameSettings::clearInputEdges).
    explicit InputEdges(bool clearKeyEdges);

    /// Before a frame's event pump: forgets the edges an Update has seen.
    void BeforePump();
    /// After the frame's one Update: its edges go at the next pump, so that its Render still
    /// sees them.
    void UpdateRan();
    /// After each Update of a fixed step: the first takes the frame's edges, which go at once,
    /// so that the later steps do not see them again.
    void StepRan();

private:
    void Forget() const;

    bool keyEdgesPerFrame = false;
    // Whether an Update has run since the last pump gathered edges.
    bool taken = true;
};

} // namespace pinewhistle
