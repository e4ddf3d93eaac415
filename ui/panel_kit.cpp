// The menus' building blocks, styled from content/ui_style.h.
#include "ui/panel_kit.h"

#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace game::panel_kit {

namespace style = content::ui_style;

namespace {

// Creates styled widgets for the menu screens. Placed is the common base: it makes a scene object
// and positions its rect from a Spot, and the panel, text, button and slider builders add one
// widget to it with the shared style. MakeScreen and MakeDim stretch over the whole area instead.
// The builders return references, so callers can adjust a widget afterwards.
engine::SceneObject& Placed(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                            const Spot& spot) {
  engine::SceneObject& o = e.scene().Create(name, parent);
  // The position runs from the anchor point in the parent to the pivot of the rect: anchor and
  // pivot {0.5, 1} with y = -30 puts the top edge 30 below the parent's top.
  o.AddComponent<engine::UiRect>().Anchor(spot.anchor, spot.pivot, spot.position, spot.size);
  return o;
}

}  // namespace

engine::SceneObject& MakeScreen(engine::Engine& e, const std::string& name, engine::Color color) {
  engine::SceneObject& root = e.scene().Create(name);
  root.AddComponent<engine::UiRect>().Stretch();
  auto& backdrop = root.AddComponent<engine::Panel>();
  backdrop.background = color;
  // Radius and border are set to zero explicitly, so the colour reaches the corners with no rim.
  backdrop.cornerRadius = 0;
  backdrop.border = {0, 0, 0, 0};
  return root;
}

engine::SceneObject& MakeDim(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent) {
  engine::SceneObject& o = e.scene().Create(name, parent);
  o.AddComponent<engine::UiRect>().Stretch();
  o.AddComponent<engine::Image>().color = style::kDim;
  return o;
}

engine::SceneObject& MakePanel(engine::Engine& e, const std::string& name,
                               engine::SceneObject* parent, const Spot& spot) {
  engine::SceneObject& o = Placed(e, name, parent, spot);
  auto& panel = o.AddComponent<engine::Panel>();
  panel.background = style::kPanel;
  panel.border = style::kPanelRim;
  panel.cornerRadius = style::kPanelRadius;
  return o;
}

engine::Text& AddText(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                      const std::string& text, float size, const Spot& spot, engine::HAlign align,
                      bool bold) {
  auto& t = Placed(e, name, &parent, spot).AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  // The default ink; callers wanting a quieter line overwrite the colour on the returned text.
  t.color = style::kInk;
  t.align = align;
  t.bold = bold;
  return t;
}

engine::Button& AddButton(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const std::string& label, const engine::Color& color, const Spot& spot) {
  // The button comes without a listener and does nothing of the menu's until the caller adds one.
  auto& b = Placed(e, name, &parent, spot).AddComponent<engine::Button>();
  b.label = label;
  b.color = color;
  b.fontSize = style::kButtonTextSize;
  b.cornerRadius = style::kButtonRadius;
  return b;
}

engine::Slider& AddSlider(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const Spot& spot) {
  // Only colours are set; range, value and listeners are left to the caller.
  auto& s = Placed(e, name, &parent, spot).AddComponent<engine::Slider>();
  s.trackColor = style::kSliderTrack;
  s.fillColor = style::kSliderFill;
  return s;
}

}  // namespace game::panel_kit
