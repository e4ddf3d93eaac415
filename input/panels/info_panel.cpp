// The information panel over a tapped building: its name, head count, floor bar and a
// demolish button. It follows its object's world position (set by the input component).
#include "content/control_icons.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "input/panels/widget_kit.h"

namespace game {

using namespace widget_kit;

// Builds the panel once, with its name and head count empty and its bar at zero, then hands the
// input component what it needs to fill and move it. ShowInfoPanel later writes through info,
// kisiSayisi and level, and places the panel through PanelTransform. The demolish button keeps a
// plain pointer to the InputManager, so that component must still exist whenever the button can be
// clicked.
void BuildInfoPanel(engine::Engine& e, InputManager& input) {
  engine::SceneObject& panel = WorldPanel(e, "InfoPanel", {300, 172});
  engine::Text& name = AddText(e, panel, "Name", "", 26, {0.5f, 1}, {0, -10}, {280, 36});
  name.bold = true;
  engine::Text& count = AddText(e, panel, "HeadCount", "", 24, {0.5f, 1}, {0, -46}, {280, 30});
  count.color = kMuted;
  engine::SceneObject& bar = Placed(e, "FloorBar", &panel, {0.5f, 1}, {0, -86}, {240, 14});
  auto& back = bar.AddComponent<engine::Image>();
  back.color = {1, 1, 1, 0.15f};
  back.cornerRadius = 7;
  back.raycastTarget = false;
  engine::SceneObject& fill = Placed(e, "Fill", &bar, {0.5f, 0.5f}, {0, 0}, {240, 14});
  auto& floors = fill.AddComponent<engine::Image>();
  floors.color = {0.98f, 0.78f, 0.25f, 1};
  // With a horizontal fill, fillAmount alone drives the bar: 0.5 covers 120 of its 240 pixels, and
  // neither the rect nor the backing has to change.
  floors.fillMethod = engine::FillMethod::Horizontal;
  floors.fillAmount = 0;
  floors.cornerRadius = 7;
  floors.raycastTarget = false;
  InputManager* in = &input;
  engine::Button& demolish = AddButton(e, panel, "Demolish", "Demolish", {0.5f, 0}, {0, 12},
                                       {200, 48}, [in] { in->InfoPanelDestroyClick(); });
  demolish.icon = content::DemolishIcon();
  demolish.color = kCancelRed;
  input.PanelTransform = panel.handle();
  input.info = {name.object().handle(), &name};
  input.kisiSayisi = {count.object().handle(), &count};
  input.level = {fill.handle(), &floors};
}

}  // namespace game
