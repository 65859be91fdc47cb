/// @file
/// Every public header of the engine at once, for a game that would rather not pick:
/// `#include <pinewhistle/pinewhistle.h>`. The headers themselves include only the parts of SDL
/// they need.
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/Renderer.h"
#include "pinewhistle/Window.h"
#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/Entity.h"
#include "pinewhistle/components/TransformComponent.h"
#include "pinewhistle/scenes/GameScene.h"
#include "pinewhistle/scenes/Scene.h"
#include "pinewhistle/scenes/SceneObject.h"
#include "pinewhistle/systems/FpsOverlay.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/SceneManager.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"
#include "pinewhistle/systems/text/TextTexture.h"
