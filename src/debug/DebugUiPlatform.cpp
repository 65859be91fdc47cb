// DebugUiPlatform: SDL's key codes mapped to ImGui's keys, pointer positions scaled from window
// coordinates to the pixels ImGui draws in, and SDL's clipboard behind ImGui's.
#include "debug/DebugUiPlatform.h"

#include <SDL3/SDL_clipboard.h>
#include <SDL3/SDL_keyboard.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace pinewhistle {

namespace {

// The shortest frame time ImGui is given: it refuses a time of 0.
constexpr float kShortestFrame = 1.0f / 10000.0f;

// The keys outside KeyOf's runs, matched one by one. A key not listed gives ImGuiKey_None, which
// HandleKey does not send, though the event's modifiers still go through.
ImGuiKey NamedKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_TAB:
        return ImGuiKey_Tab;
    case SDLK_LEFT:
        return ImGuiKey_LeftArrow;
    case SDLK_RIGHT:
        return ImGuiKey_RightArrow;
    case SDLK_UP:
        return ImGuiKey_UpArrow;
    case SDLK_DOWN:
        return ImGuiKey_DownArrow;
    case SDLK_PAGEUP:
        return ImGuiKey_PageUp;
    case SDLK_PAGEDOWN:
        return ImGuiKey_PageDown;
    case SDLK_HOME:
        return ImGuiKey_Home;
    case SDLK_END:
        return ImGuiKey_End;
    case SDLK_INSERT:
        return ImGuiKey_Insert;
    case SDLK_DELETE:
        return ImGuiKey_Delete;
    case SDLK_BACKSPACE:
        return ImGuiKey_Backspace;
    case SDLK_SPACE:
        return ImGuiKey_Space;
    case SDLK_RETURN:
        return ImGuiKey_Enter;
    case SDLK_KP_ENTER:
        return ImGuiKey_KeypadEnter;
    case SDLK_ESCAPE:
        return ImGuiKey_Escape;
    case SDLK_MINUS:
        return ImGuiKey_Minus;
    case SDLK_PERIOD:
        return ImGuiKey_Period;
    case SDLK_COMMA:
        return ImGuiKey_Comma;
    case SDLK_LCTRL:
        return ImGuiKey_LeftCtrl;
    case SDLK_RCTRL:
        return ImGuiKey_RightCtrl;
    case SDLK_LSHIFT:
        return ImGuiKey_LeftShift;
    case SDLK_RSHIFT:
        return ImGuiKey_RightShift;
    case SDLK_LALT:
        return ImGuiKey_LeftAlt;
    case SDLK_RALT:
        return ImGuiKey_RightAlt;
    case SDLK_LGUI:
        return ImGuiKey_LeftSuper;
    case SDLK_RGUI:
        return ImGuiKey_RightSuper;
    default:
        return ImGuiKey_None;
    }
}

// Letters, digits and function keys lie in runs in both tables.
ImGuiKey KeyOf(SDL_Keycode key)
{
    if (key >= SDLK_A && key <= SDLK_Z) {
        // The distance from the run's start carries over: SDLK_C lies 2 after SDLK_A, so it
        // becomes ImGuiKey_A + 2, which is ImGuiKey_C.
        return static_cast<ImGuiKey>(ImGuiKey_A + static_cast<int>(key - SDLK_A));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<ImGuiKey>(ImGuiKey_0 + static_cast<int>(key - SDLK_0));
    }
    // The run ends at F12. A higher function key falls through to NamedKey, which does not list
    // it, and so gives ImGuiKey_None.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<ImGuiKey>(ImGuiKey_F1 + static_cast<int>(key - SDLK_F1));
    }
    return NamedKey(key);
}

// ImGui's buttons: left, right, middle, then the side buttons; SDL numbers left, middle, right.
int ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return ImGuiMouseButton_Left;
    case SDL_BUTTON_RIGHT:
        return ImGuiMouseButton_Right;
    case SDL_BUTTON_MIDDLE:
        return ImGuiMouseButton_Middle;
    case SDL_BUTTON_X1:
        // ImGui names only its first three buttons; 3 and 4 are the two further slots of its mouse
        // state.
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        // Negative means no slot in ImGui, and HandleEvent then drops both the press and its
        // position.
        return -1;
    }
}

} // namespace

// Needs its ImGui context to be current already, as MakeContext sees to, because the hooks go into
// that context's IO. The context keeps this object's address for the clipboard, so the object must
// not move while the context is in use; DebugUiContext builds it in place.
DebugUiPlatform::DebugUiPlatform(SDL_Window* sdlWindow) : window(sdlWindow)
{
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "pinewhistle";
    io.ClipboardUserData = this;
    io.GetClipboardTextFn = ClipboardText;
    io.SetClipboardTextFn = SetClipboardText;
}

void DebugUiPlatform::HandleEvent(const SDL_Event& event)
{
    ImGuiIO& io = ImGui::GetIO();
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Both sizes are read again for each event, so a resize or a move to a display of another
    // density needs no handling of its own.
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    // A high-density window has more pixels than window coordinates.
    const float sx = width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f;
    // Each axis has its own factor. A window of 800 by 600 with 1600 by 1200 pixels gives 2 and 2,
    // so a pointer at (100, 50) reaches ImGui as (200, 100). A size of 0 gives 1 instead of a
    // division by zero.
    const float sy =
        height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(height) : 1.0f;
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        HandleKey(event.key);
        break;
    case SDL_EVENT_TEXT_INPUT:
        // Text fields take their characters from here, not from the key events, so that the
        // keyboard's layout and input method have already been applied.
        io.AddInputCharactersUTF8(event.text.text);
        break;
    case SDL_EVENT_MOUSE_MOTION:
        io.AddMousePosEvent(event.motion.x * sx, event.motion.y * sy);
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (const int button = ButtonOf(event.button.button); button >= 0) {
            // The position goes into the queue ahead of the button, so that the click lands where
            // this event says even if no motion event came before it.
            io.AddMousePosEvent(event.button.x * sx, event.button.y * sy);
            io.AddMouseButtonEvent(button, event.button.down);
        }
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        // SDL counts a scroll to the right as positive, ImGui one to the left, hence the sign.
        // Both count up as positive.
        io.AddMouseWheelEvent(-event.wheel.x, event.wheel.y);
        break;
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
        // ImGui's own mark for no pointer at all, so that nothing stays hovered once the pointer
        // has left.
        io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
        break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        io.AddFocusEvent(true);
        break;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        // ImGui lets go of its held keys on this, since their releases may go to another window.
        io.AddFocusEvent(false);
        break;
    default:
        break;
    }
}

// Queues the modifiers ahead of the key, so that a shortcut finds them set: Ctrl+C arrives as Ctrl
// down, then C down. They are read from the event's own state, where each mask covers both the
// left and the right key.
void DebugUiPlatform::HandleKey(const SDL_KeyboardEvent& key)
{
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Ctrl, (key.mod & SDL_KMOD_CTRL) != 0);
    io.AddKeyEvent(ImGuiMod_Shift, (key.mod & SDL_KMOD_SHIFT) != 0);
    io.AddKeyEvent(ImGuiMod_Alt, (key.mod & SDL_KMOD_ALT) != 0);
    io.AddKeyEvent(ImGuiMod_Super, (key.mod & SDL_KMOD_GUI) != 0);
    if (const ImGuiKey named = KeyOf(key.key); named != ImGuiKey_None) {
        io.AddKeyEvent(named, key.down);
    }
}

void DebugUiPlatform::BeginFrame(float dt)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // DisplaySize is already in pixels. DebugUiRenderer multiplies positions by this scale, so
    // giving the window's density here would apply it twice.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // A dt of 0 becomes 0.0001 s, while one of 0.016 passes unchanged.
    io.DeltaTime = std::max(dt, kShortestFrame);
}

// ImGui receives a bare pointer and does not free it, whereas SDL's copy has to be freed here. The
// member holds the text in between, so the pointer is good until the next call replaces it.
const char* DebugUiPlatform::ClipboardText(void* platform)
{
    auto& self = *static_cast<DebugUiPlatform*>(platform);
    char* text = SDL_GetClipboardText();
    // A std::string cannot be assigned from null, so a null becomes empty text; SDL_free accepts
    // null.
    self.clipboard = text != nullptr ? text : "";
    SDL_free(text);
    return self.clipboard.c_str();
}

void DebugUiPlatform::SetClipboardText(void* /*platform*/, const char* text)
{
    // A clipboard that refuses keeps what it had; ImGui has no way to hear of it.
    (void)SDL_SetClipboardText(text);
}

} // namespace pinewhistle
