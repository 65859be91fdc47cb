/// @class pinewhistle::Gamepads
/// Gamepads through SDL's gamepad API, class-wide like the keyboard tables: every known
/// controller reads as the same standard layout (SDL's mapping database), addressed by its
/// player number.
///
/// A game's start-up starts the subsystem before its first scene (InputSettings::gamepads, on by
/// default; a game without gamepads sets it off and pays nothing), the engine's own program does
/// not; Start and Stop switch it at any other time. A failure to start is one line in SDL's log,
/// never a start-up failure. Before Start (or after a failed one) every query answers as if no
/// gamepad were connected.
///
/// Player numbers: the first gamepad connected is player 1; each later one takes the lowest
/// number no connected gamepad holds. A gamepad keeps its number while it stays connected; once
/// it is gone, its number is free from the next frame on.
///
/// Per frame: the frame loop forgets the pressed and released edges and the connections seen at
/// the start of each frame's event pump, so they answer for the events of this frame (with a
/// fixed step, for the step that takes them: see FrameSettings::fixedStep). A gamepad
/// unplugged with buttons held releases them in the frame that sees it go.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <string>
#include <vector>

namespace pinewhistle {

class Gamepads {
public:
    /// Starts SDL's gamepad subsystem (a game's start-up calls it unless its settings say
    /// otherwise); gamepads already plugged in are connected by the next event pump. True when it
    /// runs (also when it already did); false with one line in SDL's log ("Gamepads unavailable: "
    /// and SDL's reason), and the game goes on without gamepads.
    [[nodiscard]] static bool Start();
    /// Closes every gamepad, forgets all state and quits the subsystem. Nothing when not started.
    static void Stop();
    /// Whether Start has succeeded since the last Stop and SDL still runs (SDL_Quit, as the
    /// engine's Shutdown calls it, stops the gamepads too).
    static bool IsStarted();

    /// Records a gamepad event (added, removed, button); other events change nothing, and so do
    /// events for a gamepad that was never connected. Axes are read from SDL's state as it
    /// stands after the frame's event pump.
    static void HandleEvent(const SDL_Event& event);
    /// Forgets the pressed and released edges and this frame's connections and disconnections,
    /// and frees the numbers of the players that are gone. The frame loop calls it.
    static void BeginFrame();

    /// The connected players' numbers, in ascending order.
    static std::vector<int> Players();
    /// True while the player's gamepad is connected.
    static bool IsConnected(int player);
    /// Players whose gamepad was connected in this frame, in the order seen.
    static const std::vector<int>& ConnectedThisFrame();
    /// Players whose gamepad went away in this frame, in the order seen.
    static const std::vector<int>& DisconnectedThisFrame();
    /// The gamepad's name as SDL reports it; empty for a player without a gamepad.
    static std::string GetName(int player);

    /// True while the button is held.
    static bool IsButtonDown(int player, SDL_GamepadButton button);
    /// True when the button went down in this frame (from not held to held). A button already
    /// held as its gamepad connects counts as held, not as pressed.
    static bool IsButtonPressed(int player, SDL_GamepadButton button);
    /// True when the button went up in this frame, unplugging included.
    static bool IsButtonReleased(int player, SDL_GamepadButton button);
    /// A stick axis in -1...1 (right and down positive), a trigger in 0...1, with the dead
    /// zone applied; 0 for a player without a gamepad or an axis out of range.
    static float GetAxis(int player, SDL_GamepadAxis axis);

    /// The part of the travel that reads as 0, from 0 (none) up to but not including 1. Sticks
    /// take it as a radius around the centre (both axes of a stick together, so diagonals are
    /// not snapped to the axes); triggers from their rest. What lies beyond is scaled back to
    /// the whole range, so readings start at 0 at the dead zone's edge.
    ///
    /// The default, 0.24, is the left-stick dead zone Microsoft's XInput documents (7849 of
    /// 32767): worn sticks rest well inside it, and it is the figure most games on the common
    /// controllers are tuned to.
    static constexpr float kDefaultDeadZone = 0.24f;
    /// Sets the dead zone; a value outside [0, 1) or not a number is refused with one line in
    /// SDL's log and the dead zone stays as it was.
    [[nodiscard]] static bool SetDeadZone(float deadZone);
    /// The dead zone in use.
    static float GetDeadZone();

    /// Rumbles the player's gamepad with the low- and high-frequency motors at strengths in
    /// 0...1 for the given milliseconds (a new call replaces the running one; 0 strengths stop
    /// it). False with one line in SDL's log for a player without a gamepad, a strength out of
    /// range, or a gamepad without rumble.
    [[nodiscard]] static bool Rumble(int player, float low, float high, Uint32 milliseconds);

    /// Adds controller mappings in SDL's text format from a file (as SDL's community database
    /// ships them), beside SDL's own; SDL takes the lines whose platform field names the system
    /// it runs on. False with one line in SDL's log when the file cannot be read or adds no
    /// mapping; the mappings known before stay. A relative path follows
    /// EngineSettings::assetRoot. Needs Start.
    [[nodiscard]] static bool AddMappingsFromFile(const std::string& path);

private:
    using ButtonTable = std::array<bool, SDL_GAMEPAD_BUTTON_COUNT>;
    struct Pad;
    static Pad* Find(int player);
    static Pad* FindById(SDL_JoystickID id);
    static void Connect(SDL_JoystickID id);
    static void Disconnect(SDL_JoystickID id);
    static void SetButton(SDL_JoystickID id, Uint8 button, bool down);
    static int LowestFreePlayer();
    static void Forget();
    static bool ButtonFlag(int player, SDL_GamepadButton button, ButtonTable Pad::*table);

    static std::vector<Pad> pads;
    static std::vector<int> connectedThisFrame;
    static std::vector<int> disconnectedThisFrame;
    static float deadZone;
    static bool started;
};

} // namespace pinewhistle
