/// @file
/// Every public header of the engine at once, for a game that would rather not pick:
/// `#include <pinewhistle/pinewhistle.h>`. The headers themselves include only the parts of SDL
/// they need.
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/EngineSettings.h"
#include "pinewhistle/Renderer.h"
#include "pinewhistle/Window.h"
#include "pinewhistle/WindowEvent.h"
#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/Entity.h"
#include "pinewhistle/components/TransformComponent.h"
#include "pinewhistle/diagnostics/Diagnostics.h"
#include "pinewhistle/scenes/GameScene.h"
#include "pinewhistle/scenes/Scene.h"
#include "pinewhistle/scenes/SceneObject.h"
#include "pinewhistle/systems/FpsOverlay.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/SceneManager.h"
#include "pinewhistle/systems/input/Gamepads.h"
#include "pinewhistle/systems/input/TextInput.h"
#include "pinewhistle/systems/text/AtlasUsage.h"
#include "pinewhistle/systems/text/Font.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"
#include "pinewhistle/systems/text/TextTexture.h"
#include "pinewhistle/timing/FixedStep.h"
#include "pinewhistle/timing/FramePacer.h"
