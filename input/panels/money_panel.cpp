// The budget panel, opened by a tap on the parliament; its figures come with the panels work.
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "input/panels/widget_kit.h"

namespace game {

using namespace widget_kit;

void BuildMoneyPanel(engine::Engine& e, InputManager& input) {
  engine::SceneObject& panel = Placed(e, "MoneyPanel", nullptr, {0.5f, 0.5f}, {0, 0}, {520, 320});
  AddPanelFace(panel);
  AddText(e, panel, "Title", "Budget", 32, {0.5f, 1}, {0, -20}, {480, 44}).bold = true;
  InputManager* in = &input;
  AddButton(e, panel, "Close", "Close", {0.5f, 0}, {0, 20}, {160, 52},
            [in] { in->ShowMoneyPanel(false); });
  input.MoneyPanel = panel.handle();
}

}  // namespace game
