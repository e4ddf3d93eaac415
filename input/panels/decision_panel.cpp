// The decision panel while placing: confirm (check mark) and cancel (cross), in the bottom
// right corner, away from the map's middle where the preview usually is.
#include "content/control_icons.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "input/panels/widget_kit.h"

namespace game {

using namespace widget_kit;

void BuildDecisionPanel(engine::Engine& e, InputManager& input) {
  engine::SceneObject& panel = Placed(e, "DecisionPanel", nullptr, {1, 0}, {-16, 16}, {600, 92});
  AddPanelFace(panel);
  AddText(e, panel, "Hint", "Drag the building, then confirm", 22, {0, 0.5f}, {20, 0}, {340, 60},
          engine::HAlign::Left)
      .color = kMuted;
  InputManager* in = &input;
  engine::Button& confirm = AddButton(e, panel, "Confirm", "", {1, 0.5f}, {-128, 0}, {104, 68},
                                      [in] { in->BuildClick(); });
  confirm.icon = content::ConfirmIcon();
  confirm.color = kConfirmGreen;
  engine::Button& cancel = AddButton(e, panel, "Cancel", "", {1, 0.5f}, {-14, 0}, {104, 68},
                                     [in] { in->CancelBuildClick(); });
  cancel.icon = content::CancelIcon();
  cancel.color = kCancelRed;
  input.DecisionPanel = panel.handle();
}

}  // namespace game
