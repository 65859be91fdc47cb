// DebugUiPlatform: SDL 3.2's events and window handed to Dear ImGui's input queue, in window
// pixels: keys (by key code, so that shortcuts follow the keyboard's layout), modifiers, typed
// text, the pointer, its buttons and wheel, focus, the clipboard, the display's size and the
// frame's time.
#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

#include <string>

namespace pinewhistle {

class DebugUiPlatform {
public:
    // Hooks the current ImGui context's clipboard to SDL's; the window is not owned.
    explicit DebugUiPlatform(SDL_Window* window);
    DebugUiPlatform(const DebugUiPlatform&) = delete;
    DebugUiPlatform& operator=(const DebugUiPlatform&) = delete;

    // Hands one event (its positions in window coordinates) to ImGui; events of other kinds
    // and of other windows are left alone.
    void HandleEvent(const SDL_Event& event);
    // The display's size in pixels and the time since the frame before, ahead of ImGui's frame.
    void BeginFrame(float dt);

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    static const char* ClipboardText(void* platform);
    static void SetClipboardText(void* platform, const char* text);

    SDL_Window* window;
    // The last clipboard text read, alive until ImGui asks again.
    std::string clipboard;
};

} // namespace pinewhistle
