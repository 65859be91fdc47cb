// DebugUiRenderer: Dear ImGui's draw lists drawn through an SDL 3.2 renderer with
// SDL_RenderGeometryRaw, in window pixels whatever logical size the game draws in, and ImGui's
// font atlas as the one texture it owns.
#pragma once

#include <SDL3/SDL_render.h>

#include <imgui.h>

#include <vector>

namespace pinewhistle {

class DebugUiRenderer {
public:
    // Uploads the current ImGui context's font atlas to renderer (not owned); Ready says
    // whether that worked (the reason is then in SDL's log).
    explicit DebugUiRenderer(SDL_Renderer* renderer);
    DebugUiRenderer(const DebugUiRenderer&) = delete;
    DebugUiRenderer& operator=(const DebugUiRenderer&) = delete;
    // Destroys the font texture.
    ~DebugUiRenderer();

    bool Ready() const { return fontTexture != nullptr; }
    // Draws data over what the frame holds, and leaves the renderer's logical presentation,
    // viewport, clip and scale as they were.
    void Draw(const ImDrawData& data);

private:
    void DrawList(const ImDrawList& list, ImVec2 origin, ImVec2 scale);
    void DrawCommand(const ImDrawCmd& command, ImVec2 origin, ImVec2 scale);

    SDL_Renderer* renderer;
    SDL_Texture* fontTexture = nullptr;
    // One draw list's vertices with SDL's float colours, kept to spare an allocation a frame.
    std::vector<SDL_Vertex> vertices;
    const ImDrawIdx* indices = nullptr;
};

} // namespace pinewhistle
