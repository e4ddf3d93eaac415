// Destroy mode's buttons: one in the top left corner enters it; while it lasts a banner says
// what a tap does and its Done button leaves it.
#include "content/control_icons.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "input/panels/widget_kit.h"

namespace game {

using namespace widget_kit;

void BuildDestroyButtons(engine::Engine& e, InputManager& input) {
  InputManager* in = &input;
  // Top right under the HUD's bar: clear of the build menu, which opens over the bottom.
  engine::SceneObject& enter = Placed(e, "DestroyButton", nullptr, {1, 1}, {-152, -68}, {170, 64});
  auto& button = enter.AddComponent<engine::Button>();
  button.label = "Demolish";
  button.icon = content::DemolishIcon();
  button.color = {0.72f, 0.36f, 0.16f, 1};
  button.AddListener([in] { in->DestroyClick(true); });
  input.DestroyIcon = enter.handle();

  engine::SceneObject& panel = Placed(e, "DestroyPanel", nullptr, {0.5f, 0}, {0, 16}, {600, 84});
  AddPanelFace(panel);
  AddText(e, panel, "Hint", "Tap a road or building to demolish it", 22, {0, 0.5f}, {20, 0},
          {420, 60}, engine::HAlign::Left);
  engine::Button& done = AddButton(e, panel, "Done", "Done", {1, 0.5f}, {-12, 0}, {140, 60}, [in] {
    in->DestroyClick(false);
    in->CancelDestroyClick();
  });
  done.icon = content::CancelIcon();
  done.color = kCancelRed;
  input.CancelDestroyIcon = panel.handle();
}

}  // namespace game
