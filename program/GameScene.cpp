// GameScene: forwards the frame to its objects, then requests its caption from the text
// rasteriser and draws it where it does not cover the frames-per-second counter.
#include "GameScene.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/text/Latin1.h>
#include <pinewhistle/text/TextTexture.h>

#include <cassert>

namespace program {

using pinewhistle::Latin1;
using pinewhistle::Renderer;
using pinewhistle::SceneObject;
using pinewhistle::TextRenderer;
using pinewhistle::TextTexture;

namespace {

// "GameScene läuft!" in Windows-1252: the ä is the single byte 0xE4.
const std::string kCaption = "GameScene l\xE4uft!";
constexpr int kCaptionSize = 10;
// The frame counter takes the top-left corner, 24 px high; the caption sits below it.
constexpr int kCaptionX = 0;
constexpr int kCaptionY = 30;

} // namespace

GameScene::~GameScene()
{
    // The order must not depend on how the standard library tears a vector down.
    for (std::unique_ptr<SceneObject>& object : objects) {
        object.reset();
    }
}

void GameScene::AddObject(std::unique_ptr<SceneObject> object)
{
    assert(object != nullptr);
    objects.push_back(std::move(object));
}

void GameScene::OnEnter() {}

void GameScene::OnExit() {}

void GameScene::Update(float dt)
{
    for (const std::unique_ptr<SceneObject>& object : objects) {
        object->Update(dt);
    }
}

void GameScene::Render(Renderer& renderer, TextRenderer& textRenderer)
{
    for (const std::unique_ptr<SceneObject>& object : objects) {
        object->Render(renderer, textRenderer);
    }

    const SDL_Color white{255, 255, 255, 255};
    // The texture goes before Render returns: no caption outlives its frame.
    const TextTexture caption(textRenderer, "Roboto", Latin1(kCaption), kCaptionSize, white);
    caption.Draw(renderer, kCaptionX, kCaptionY);
}

} // namespace program
