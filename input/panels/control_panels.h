// The widgets of the player's controls, made in code and wired to the input component: the
// decision panel, the information panel, the prop panel, the destroy buttons, and in the
// world the coverage circle and the arrows around the footprint.
#pragma once

#include <memory>

#include "engine/scene/object_template.h"

namespace engine {
class Engine;
}

namespace game {

class InputManager;

struct ControlTemplates {
  std::shared_ptr<const engine::ObjectTemplate> arrow;   // one placement arrow, pointing +z
  std::shared_ptr<const engine::ObjectTemplate> circle;  // the coverage circle
};

// Every panel starts closed; the input component opens them.
void BuildControlPanels(engine::Engine& e, InputManager& input, const ControlTemplates& t);

// The parts, one file each.
void BuildDecisionPanel(engine::Engine& e, InputManager& input);
void BuildInfoPanel(engine::Engine& e, InputManager& input);
void BuildPropPanel(engine::Engine& e, InputManager& input);
void BuildDestroyButtons(engine::Engine& e, InputManager& input);
void BuildPlacementOverlays(engine::Engine& e, InputManager& input, const ControlTemplates& t);

}  // namespace game
