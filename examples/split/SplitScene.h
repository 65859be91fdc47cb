// SplitScene: two players in one arena, side by side: each half of the window a viewport of its
// own, drawn through that player's camera and clipped to it, showing the shared world and both
// birds; each view's name and score on top of it in the view's own pixels.
#pragma once

#include "Arena.h"
#include "Player.h"

#include <pinewhistle/graphics/images/ImageHandle.h>
#include <pinewhistle/scenes/Scene.h>

#include <SDL3/SDL_rect.h>

#include <array>

class SplitScene : public pinewhistle::Scene {
public:
    // The window, in the game's logical pixels, and its two views with a divider between: the
    // frame's clear colour.
    static constexpr SDL_Point kWindow{800, 600};
    static constexpr SDL_Rect kLeftView{0, 0, 398, 600};
    static constexpr SDL_Rect kRightView{402, 0, 398, 600};
    static constexpr SDL_Color kDivider{20, 24, 36, 255};

    explicit SplitScene(pinewhistle::ImageHandle sheet);

    void Update(float dt) override;
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text) override;

    // Player 1 (W, A, S, D, the first gamepad) sees the left view; player 2 (the arrows, the
    // second gamepad) the right.
    const Player& GetPlayer(int index) const;

private:
    void DrawView(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text,
                  const Player& player, const SDL_Rect& view) const;

    pinewhistle::ImageHandle sheet;
    Arena arena;
    std::array<Player, 2> players;
};
