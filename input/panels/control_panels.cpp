// The control widgets, made together.
#include "input/panels/control_panels.h"

namespace game {

void BuildControlPanels(engine::Engine& e, InputManager& input, const ControlTemplates& t) {
  BuildPlacementOverlays(e, input, t);
  BuildInfoPanel(e, input);
  BuildPropPanel(e, input);
  BuildDestroyButtons(e, input);
  BuildDecisionPanel(e, input);
}

}  // namespace game
