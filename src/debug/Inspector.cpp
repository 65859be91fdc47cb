// Inspector: its window's sections, each read from the engine's own public figures as the frame
// leaves them (the atlases' pages from the renderer's budget).
#include "debug/Inspector.h"

#include "graphics/atlas/AtlasBudget.h"
#include "pinewhistle/Engine.h"
#include "pinewhistle/audio/Audio.h"
#include "pinewhistle/components/GameObject.h"
#include "pinewhistle/diagnostics/Diagnostics.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/input/Gamepads.h"
#include "pinewhistle/scenes/SceneManager.h"
#include "pinewhistle/text/TextRenderer.h"
#include "text/AtlasPage.h"
#include "text/GlyphAtlasCache.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#if defined(__GNUC__)
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace pinewhistle {

namespace {

// Builds one ImGui window that shows the engine's state and lets some of it be changed. Draw opens
// the window and runs the sections in turn; each asks its collapsing header first and returns when
// it is closed, so a closed section gathers no figures. The figures are read again every time,
// except the graph's history, which is kept between frames. Changes go either through a local copy
// and a setter, or, for transforms, straight into the object's fields. ImGui's context must be
// current and its frame begun, as DebugUiHost::Draw arranges.
constexpr ImVec2 kFirstPlace{10.0f, 10.0f};
constexpr ImVec2 kFirstSize{360.0f, 480.0f};
constexpr float kGraphHeight = 80.0f;
// The widest an atlas page is drawn; a larger one is scaled down to it.
constexpr float kPagePicture = 256.0f;
constexpr double kBytesPerKiB = 1024.0;
// A scene of particles made of game objects would list thousands: the first are enough to
// look into, and the frame stays short.
constexpr std::size_t kMostObjectsListed = 200;

// The phases in the order they run, with the colour each has in the graph.
struct PhaseColumn {
    const char* name;
    // A pointer to member, so that one table serves both the list of times and the graph:
    // phases.*phase.value reads this column's time from whichever frame is at hand.
    double FramePhases::*value;
    ImU32 color;
};
// The order here is also the stacking order in the graph, events lowest and present on top. The
// size must match the list: a seventh entry does not compile, while a missing one would leave a
// null member pointer for DrawFrame and DrawGraph to read through.
constexpr std::array<PhaseColumn, 6> kPhases{{
    {"events", &FramePhases::events, IM_COL32(120, 160, 255, 255)},
    {"sound", &FramePhases::sound, IM_COL32(255, 200, 80, 255)},
    {"update", &FramePhases::update, IM_COL32(110, 220, 110, 255)},
    {"draw", &FramePhases::draw, IM_COL32(240, 110, 110, 255)},
    {"debug UI", &FramePhases::debugUi, IM_COL32(200, 130, 240, 255)},
    {"present", &FramePhases::present, IM_COL32(170, 170, 170, 255)},
}};

// A count for ImGui's printf-style text: MinGW's C library reads no %zu.
int Count(std::size_t count)
{
    // Clamped before the cast, so a count too large for int shows as INT_MAX and not as a negative
    // number.
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

// A type's name as the program spells it, where the compiler can say so.
std::string TypeName(const char* mangled)
{
#if defined(__GNUC__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the deleter has to be std::free and not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && name) {
        // The returned string copies the buffer before the unique_ptr frees it.
        return name.get();
    }
#endif
    // Also the way out when demangling fails, so the caller gets a name in any case.
    return mangled;
}

// An atlas page as a picture, no wider or taller than kPagePicture, with its size.
void DrawPage(SDL_Texture* texture, int width, int height, std::size_t bytes)
{
    ImGui::Text("%d x %d, %.1f KiB", width, height, static_cast<double>(bytes) / kBytesPerKiB);
    // One factor for both sides keeps the proportions: a page of 1024 by 512 gets 0.25 and is
    // drawn as 256 by 128, while one of 128 by 128 keeps 1. The 1 inside the max prevents a
    // division by zero for an empty page.
    const float fit =
        std::min(1.0f, kPagePicture / static_cast<float>(std::max({width, height, 1})));
    // The texture's pointer serves as ImGui's texture ID, which DebugUiRenderer casts back when it
    // draws the command.
    ImGui::Image(static_cast<ImTextureID>(texture),
                 ImVec2(static_cast<float>(width) * fit, static_cast<float>(height) * fit),
                 ImVec2(0, 0), ImVec2(1, 1), ImVec4(1, 1, 1, 1), ImVec4(0.5f, 0.5f, 0.5f, 1));
}

void DrawObject(std::size_t index, GameObject& object, bool paused)
{
    // The labels below are the same for every object, so the index keeps their ImGui IDs apart. An
    // ID therefore belongs to a place in the list: when the list shifts, an open node stays with
    // the index, not with the object.
    ImGui::PushID(static_cast<int>(index));
    if (ImGui::TreeNode("object", "object %d", Count(index))) {
        TransformComponent& transform = object.GetTransform();
        // Edited only while paused: a running game would overwrite the edit in its next Update.
        ImGui::BeginDisabled(!paused);
        // DragFloat2 edits two floats in a row from this address, so the transform's fields must
        // keep their order; the same holds for scaleX below.
        ImGui::DragFloat2("position", &transform.x);
        ImGui::DragFloat("rotation", &transform.rotation);
        ImGui::DragFloat2("scale", &transform.scaleX, 0.01f);
        ImGui::EndDisabled();
        for (const std::type_index& type : object.ComponentTypes()) {
            // The raw type name is the node's ID and the readable one only its label.
            if (ImGui::TreeNodeEx(type.name(), ImGuiTreeNodeFlags_DefaultOpen, "%s",
                                  TypeName(type.name()).c_str())) {
                ImGui::BeginDisabled(!paused);
                // The result is used without a null test, which relies on ComponentTypes naming
                // only types that Find can return.
                object.Find(type)->Inspect();
                ImGui::EndDisabled();
                ImGui::TreePop();
            }
        }
        ImGui::TreePop();
    }
    // PopID matches PushID whether the node is open or not, while TreePop may run only for an open
    // one.
    ImGui::PopID();
}

} // namespace

void Inspector::Draw(Engine& engine)
{
    // FirstUseEver applies these only until ImGui has settings for the window, so a window the
    // user has moved stays put. As the context writes no ini file, the place lasts only as long as
    // the context.
    ImGui::SetNextWindowPos(kFirstPlace, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(kFirstSize, ImGuiCond_FirstUseEver);
    if (ImGui::Begin(kTitle)) {
        DrawFrame(engine);
        // Asked after DrawFrame, whose checkbox may just have changed it.
        DrawScene(engine.GetTimeControl().IsPaused());
        DrawAtlases(engine);
        DrawSound();
        DrawGamepads();
        DrawDiagnostics();
    }
    // ImGui wants End after every Begin, even one that returned false for a collapsed window.
    ImGui::End();
}

void Inspector::DrawFrame(Engine& engine)
{
    if (!ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const FramePhases& phases = engine.GetFramePhases();
    ImGui::Text("%d fps, %.2f ms of work, %d update(s)", engine.GetFps(), phases.Total(),
                phases.steps);
    for (const PhaseColumn& phase : kPhases) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(phase.color), "%-9s %6.3f ms", phase.name,
                           phases.*phase.value);
    }
    DrawGraph();
    DrawTimeControl(engine);
}

void Inspector::DrawGraph()
{
    // One column a frame, its phases stacked from the bottom, scaled to the longest frame kept.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // A narrow window can leave no room at all; at least 1 keeps the columns' width positive.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(origin, ImVec2(origin.x + width, origin.y + kGraphHeight),
                       IM_COL32(20, 20, 24, 255));
    const double longest = history.LongestTotal();
    const std::size_t frames = history.Size();
    // With no frames, or only frames of zero length, there is nothing to scale by and perMs would
    // divide by zero. The background and the caption are still drawn.
    if (longest > 0.0) {
        // Divided by the history's capacity, not by the frames held, so columns keep their width
        // while the history fills from the right.
        const float column = width / static_cast<float>(PhaseHistory::kFrames);
        // With a longest frame of 20 ms, 80 pixels give 4 per ms: 5 ms of update is 20 pixels
        // high, and 3 ms of draw adds 12 on top of it.
        const float perMs = kGraphHeight / static_cast<float>(longest);
        const float bottom = origin.y + kGraphHeight;
        // The newest frame at the right edge.
        const float first = origin.x + width - column * static_cast<float>(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            const FramePhases& frame = history.At(i);
            const float left = first + column * static_cast<float>(i);
            float top = bottom;
            for (const PhaseColumn& phase : kPhases) {
                const float height = static_cast<float>(frame.*phase.value) * perMs;
                draw.AddRectFilled(ImVec2(left, top - height), ImVec2(left + column, top),
                                   phase.color);
                // Screen y grows downwards, so the next phase starts higher by subtracting.
                top -= height;
            }
        }
    }
    // Drawing into the draw list does not move ImGui's cursor. This reserves the graph's area, so
    // that the caption lands below it.
    ImGui::Dummy(ImVec2(width, kGraphHeight));
    ImGui::Text("last %d frames, top %.2f ms", Count(frames), longest);
}

void Inspector::DrawTimeControl(Engine& engine)
{
    TimeControl& time = engine.GetTimeControl();
    // ImGui edits this copy, and the setter is called only in a frame where the user changed it.
    bool paused = time.IsPaused();
    if (ImGui::Checkbox("paused", &paused)) {
        time.SetPaused(paused);
    }
    ImGui::SameLine();
    // Tests the copy, so the button follows the checkbox within the same frame.
    ImGui::BeginDisabled(!paused);
    if (ImGui::Button("step one frame")) {
        time.StepOneFrame();
    }
    ImGui::EndDisabled();
    float scale = time.GetTimeScale();
    // Logarithmic, so that the slow scales get a fair share of the slider's length.
    if (ImGui::SliderFloat("time scale", &scale, TimeControl::kSlowestScale,
                           TimeControl::kFastestScale, "%.2f", ImGuiSliderFlags_Logarithmic)) {
        time.SetTimeScale(scale);
    }
}

void Inspector::DrawScene(bool paused)
{
    if (!ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const Scene* scene = SceneManager::GetCurrentScene();
    // The null test comes first because typeid needs a scene to look at. TypeName's temporary
    // string lives until the end of this statement, long enough for its c_str.
    ImGui::Text("active scene: %s",
                scene != nullptr ? TypeName(typeid(*scene).name()).c_str() : "none");
    const std::vector<GameObject*>& objects = GameObject::Live();
    ImGui::Text("%d game objects%s", Count(objects.size()), paused ? "" : " (pause to edit)");
    // With 250 objects the first 200 are listed and the line after the loop says "and 50 more".
    const std::size_t listed = std::min(objects.size(), kMostObjectsListed);
    for (std::size_t i = 0; i < listed; ++i) {
        DrawObject(i, *objects[i], paused);
    }
    if (listed < objects.size()) {
        ImGui::Text("and %d more", Count(objects.size() - listed));
    }
}

void Inspector::DrawAtlases(Engine& engine)
{
    if (!ImGui::CollapsingHeader("Atlases")) {
        return;
    }
    const AtlasUsage usage = Engine::GetTextRenderer().GetAtlasUsage();
    // The use is shown in KiB but the limit in MiB, hence the division by 1024 twice: a limit of
    // 67108864 bytes reads as 64.0 MiB.
    ImGui::Text("glyphs: %d fonts and sizes, %d pages, %.1f KiB of %.1f MiB", Count(usage.atlases),
                Count(usage.pages), static_cast<double>(usage.bytes) / kBytesPerKiB,
                static_cast<double>(usage.limit) / (kBytesPerKiB * kBytesPerKiB));
    ImGui::Text("pictures: %d pages, %.1f KiB", Count(usage.picturePages),
                static_cast<double>(usage.pictureBytes) / kBytesPerKiB);
    SDL_Renderer* renderer = engine.GetRenderer().GetSDLRenderer();
    // Both lookups go by renderer and may find nothing, in which case only the totals above are
    // shown.
    if (const GlyphAtlasCache* glyphs = GlyphAtlasCache::Find(renderer)) {
        for (const GlyphAtlasCache::AtlasView& atlas : glyphs->Views()) {
            ImGui::SeparatorText((atlas.font + " " + std::to_string(atlas.size) + " px").c_str());
            for (const AtlasPage* page : atlas.pages) {
                // Glyph pages are square, so the one side serves as width and height.
                DrawPage(page->Texture(), page->Side(), page->Side(), page->Bytes());
            }
        }
    }
    if (const AtlasBudget* budget = AtlasBudget::Find(renderer)) {
        ImGui::SeparatorText("pictures");
        for (const AtlasBudget::PageView& page : budget->LivePageViews()) {
            DrawPage(page.texture, page.width, page.height, page.bytes);
        }
    }
}

void Inspector::DrawSound()
{
    if (!ImGui::CollapsingHeader("Sound")) {
        return;
    }
    ImGui::Text("%d of %d voices playing or paused", Audio::ActiveVoiceCount(), Audio::kMaxVoices);
    // A copy for the slider, written back only on a change, as with the music gain below.
    float master = Audio::GetMasterGain();
    if (ImGui::SliderFloat("master gain", &master, 0.0f, 2.0f)) {
        Audio::SetMasterGain(master);
    }
    for (const VoiceState& voice : Audio::Voices()) {
        ImGui::BulletText("%.1f / %.1f s, gain %.2f, pan %+.2f, pitch %.2f%s%s", voice.seconds,
                          voice.length, static_cast<double>(voice.options.gain),
                          static_cast<double>(voice.options.pan),
                          static_cast<double>(voice.options.pitch),
                          voice.options.loop ? ", looping" : "", voice.paused ? ", paused" : "");
    }
    float music = Audio::GetMusicGain();
    ImGui::Text("music: %s", Audio::IsMusicPlaying() ? "playing" : "none");
    if (ImGui::SliderFloat("music gain", &music, 0.0f, 2.0f)) {
        Audio::SetMusicGain(music);
    }
}

void Inspector::DrawGamepads()
{
    if (!ImGui::CollapsingHeader("Gamepads")) {
        return;
    }
    const std::vector<int> players = Gamepads::Players();
    if (players.empty()) {
        ImGui::TextUnformatted("none connected");
    }
    for (const int player : players) {
        ImGui::Text("player %d: %s", player, Gamepads::GetName(player).c_str());
        std::string down;
        for (int button = 0; button < SDL_GAMEPAD_BUTTON_COUNT; ++button) {
            const auto id = static_cast<SDL_GamepadButton>(button);
            if (Gamepads::IsButtonDown(player, id)) {
                // The loop stays below SDL's button count, so SDL has a name for each id; a null
                // could not be appended.
                down += std::string(" ") + SDL_GetGamepadStringForButton(id);
            }
        }
        // Each name brings its own leading space, which is why the format has none after the colon
        // and "nothing" carries one.
        ImGui::Text("  held:%s", down.empty() ? " nothing" : down.c_str());
        for (int axis = 0; axis < SDL_GAMEPAD_AXIS_COUNT; ++axis) {
            const auto id = static_cast<SDL_GamepadAxis>(axis);
            ImGui::Text("  %-13s %+.2f", SDL_GetGamepadStringForAxis(id),
                        static_cast<double>(Gamepads::GetAxis(player, id)));
        }
    }
}

void Inspector::DrawDiagnostics()
{
    if (!ImGui::CollapsingHeader("Diagnostics")) {
        return;
    }
    // Only a hint, without a return: whatever RecentLines holds is still listed below.
    if (!Diagnostics::HasSink()) {
        ImGui::TextWrapped("The lines go to the standard streams and SDL's log: a sink of the "
                           "game's (Diagnostics::SetSink) lets the inspector show them too.");
    }
    // Indexed by the channel's numeric value, so the names must follow the enum's order, and a new
    // channel needs a name here.
    static constexpr std::array<const char*, 3> kChannels{"out", "err", "log"};
    for (const Diagnostics::Line& line : Diagnostics::RecentLines()) {
        // The line's text is an argument and not the format, so a percent sign in it prints as it
        // is.
        ImGui::TextWrapped("%s  %s", kChannels[static_cast<std::size_t>(line.channel)],
                           line.text.c_str());
    }
}

} // namespace pinewhistle
