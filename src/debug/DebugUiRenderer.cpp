// DebugUiRenderer: ImGui's triangles through SDL_RenderGeometryRaw, one call per draw command,
// clipped by SDL's clip rectangle. SDL 3.2 takes float colours, so each list's packed colours
// are widened once into SDL_Vertex records first.
#include "debug/DebugUiRenderer.h"

#include "graphics/TextureState.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pinewhistle {

namespace {

constexpr float kChannelScale = 1.0f / 255.0f;

SDL_FColor Widen(ImU32 packed)
{
    auto channel = [packed](int shift) {
        return static_cast<float>((packed >> shift) & 0xFFu) * kChannelScale;
    };
    return {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
            channel(IM_COL32_A_SHIFT)};
}

// The renderer's state that drawing in window pixels changes, put back afterwards.
struct WindowPixels {
    explicit WindowPixels(SDL_Renderer* target) : renderer(target)
    {
        SDL_GetRenderLogicalPresentation(renderer, &logicalWidth, &logicalHeight, &mode);
        viewportSet = SDL_RenderViewportSet(renderer);
        SDL_GetRenderViewport(renderer, &viewport);
        SDL_GetRenderScale(renderer, &scaleX, &scaleY);
        SDL_SetRenderLogicalPresentation(renderer, logicalWidth, logicalHeight,
                                         SDL_LOGICAL_PRESENTATION_DISABLED);
        SDL_SetRenderViewport(renderer, nullptr);
        SDL_SetRenderScale(renderer, 1.0f, 1.0f);
    }
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;
    ~WindowPixels()
    {
        SDL_SetRenderClipRect(renderer, nullptr);
        SDL_SetRenderLogicalPresentation(renderer, logicalWidth, logicalHeight, mode);
        SDL_SetRenderViewport(renderer, viewportSet ? &viewport : nullptr);
        SDL_SetRenderScale(renderer, scaleX, scaleY);
    }

    SDL_Renderer* renderer;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    int logicalWidth = 0;
    int logicalHeight = 0;
    bool viewportSet = false;
    SDL_Rect viewport{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

} // namespace

DebugUiRenderer::DebugUiRenderer(SDL_Renderer* target) : renderer(target)
{
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // ImGui's RGBA bytes in memory order are SDL's ABGR8888 on a little-endian machine and its
    // RGBA8888 on a big-endian one: SDL_PIXELFORMAT_RGBA32 names the byte order either way.
    fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
    if (fontTexture == nullptr) {
        SDL_Log("Debug UI font texture could not be made: %s", SDL_GetError());
        return;
    }
    if (!SDL_UpdateTexture(fontTexture, nullptr, pixels, width * 4)) {
        SDL_Log("Debug UI font texture could not be filled: %s", SDL_GetError());
        SDL_DestroyTexture(fontTexture);
        fontTexture = nullptr;
        return;
    }
    TextureState::SetBlend(fontTexture, SDL_BLENDMODE_BLEND);
    // Linear, as ImGui's own renderers sample it: its anti-aliased lines read between texels.
    SDL_SetTextureScaleMode(fontTexture, SDL_SCALEMODE_LINEAR);
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture));
}

DebugUiRenderer::~DebugUiRenderer()
{
    if (fontTexture != nullptr) {
        SDL_DestroyTexture(fontTexture);
    }
}

void DebugUiRenderer::Draw(const ImDrawData& data)
{
    if (data.CmdListsCount == 0 || data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f) {
        return;
    }
    const WindowPixels windowPixels(renderer);
    for (const ImDrawList* list : data.CmdLists) {
        DrawList(*list, data.DisplayPos, data.FramebufferScale);
    }
}

void DebugUiRenderer::DrawList(const ImDrawList& list, ImVec2 origin, ImVec2 scale)
{
    vertices.resize(static_cast<std::size_t>(list.VtxBuffer.Size));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ImDrawVert& from = list.VtxBuffer[static_cast<int>(i)];
        vertices[i] = {{(from.pos.x - origin.x) * scale.x, (from.pos.y - origin.y) * scale.y},
                       Widen(from.col),
                       {from.uv.x, from.uv.y}};
    }
    indices = list.IdxBuffer.Data;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        // A game's own callbacks are not drawn: the engine's renderer knows no ImGui state to
        // reset, and callbacks are for renderer backends of their own.
        if (command.UserCallback == nullptr) {
            DrawCommand(command, origin, scale);
        }
    }
}

void DebugUiRenderer::DrawCommand(const ImDrawCmd& command, ImVec2 origin, ImVec2 scale)
{
    const float left = std::floor((command.ClipRect.x - origin.x) * scale.x);
    const float top = std::floor((command.ClipRect.y - origin.y) * scale.y);
    const float right = std::ceil((command.ClipRect.z - origin.x) * scale.x);
    const float bottom = std::ceil((command.ClipRect.w - origin.y) * scale.y);
    if (right <= left || bottom <= top || command.ElemCount == 0) {
        return;
    }
    const SDL_Rect clip{static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top)};
    SDL_SetRenderClipRect(renderer, &clip);
    const SDL_Vertex* first = vertices.data() + command.VtxOffset;
    const int count = static_cast<int>(vertices.size() - command.VtxOffset);
    constexpr int kStride = static_cast<int>(sizeof(SDL_Vertex));
    // The results of SDL's drawing calls are ignored, as everywhere in the engine's frame.
    SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(command.GetTexID()),
                          &first->position.x, kStride, &first->color, kStride, &first->tex_coord.x,
                          kStride, count, indices + command.IdxOffset,
                          static_cast<int>(command.ElemCount), sizeof(ImDrawIdx));
}

} // namespace pinewhistle
