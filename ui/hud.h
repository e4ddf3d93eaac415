// The HUD's widgets, made in code: the figures bar across the top with the day's progress
// under it, and below it the player's name, the build-a-parliament icon, the tax slider and
// the walker and car switches. Layout in reference pixels of the 1280 x 720 screen.
#pragma once

#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class UIManager;
class InputManager;
class BuildPanelUI;

// Wires every HUD widget into `ui`; the icon opens the build menu on the public page.
// Returns the HUD's root (hidden while an election result is shown).
engine::ObjectHandle BuildHud(engine::Engine& e, UIManager& ui, InputManager& input,
                              const engine::Handle<BuildPanelUI>& menu);

// Top edge of the row under the figures bar, reference pixels down from the screen's top:
// where the corner buttons and the election labels sit.
constexpr float kHudRowTop = 68;

}  // namespace game
