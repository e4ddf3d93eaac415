// The prop panel over a tapped tree, rock or debris: the removal price (green when the city
// can pay it, red otherwise), over debris why the building burnt down, a remove button and a
// close button.
#include "content/control_icons.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "input/panels/widget_kit.h"

namespace game {

using namespace widget_kit;

void BuildPropPanel(engine::Engine& e, InputManager& input) {
  engine::SceneObject& panel = WorldPanel(e, "PropPanel", {300, 158});
  AddText(e, panel, "Title", "Clear this cell", 22, {0.5f, 1}, {0, -10}, {280, 30}).color = kMuted;
  engine::Text& price = AddText(e, panel, "Price", "", 28, {0.5f, 1}, {0, -40}, {280, 34});
  price.bold = true;
  engine::Text& note = AddText(e, panel, "BurnNote", "", 16, {0.5f, 1}, {0, -74}, {290, 24});
  note.color = {1, 0.62f, 0.3f, 1};
  InputManager* in = &input;
  AddButton(e, panel, "Remove", "Remove", {0.5f, 0}, {-34, 12}, {170, 48}, [in] {
    in->RemovePropClick();
  }).color = kConfirmGreen;
  engine::Button& close = AddButton(e, panel, "Close", "", {0.5f, 0}, {96, 12}, {64, 48},
                                    [in] { in->ShowPropPanel(false); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};
  input.PropPanel = panel.handle();
  input.PropPanelText = {price.object().handle(), &price};
  input.PropPanelNote = {note.object().handle(), &note};
}

}  // namespace game
