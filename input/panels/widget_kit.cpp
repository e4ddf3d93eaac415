// Widget authoring helpers.
#include "input/panels/widget_kit.h"

namespace game::widget_kit {

// Creates scene objects with a UiRect and returns references, so that callers can set colours,
// icons or fills afterwards. AddText and AddButton go through Placed, which uses one point as both
// anchor and pivot: anchor {1, 0.5f} with position {-14, 0} leaves the widget's right edge 14
// pixels inside its parent's. WorldPanel sets up its own rect, because its pivot differs from its
// anchor.
engine::SceneObject& Placed(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                            Vec2 anchor, Vec2 position, Vec2 size) {
  engine::SceneObject& o = e.scene().Create(name, parent);
  o.AddComponent<engine::UiRect>().Anchor(anchor, anchor, position, size);
  return o;
}

engine::Panel& AddPanelFace(engine::SceneObject& o) {
  auto& face = o.AddComponent<engine::Panel>();
  face.background = kPanelFace;
  face.cornerRadius = 12;
  return face;
}

engine::SceneObject& WorldPanel(engine::Engine& e, const std::string& name, Vec2 size) {
  engine::SceneObject& panel = e.scene().Create(name);
  auto& rect = panel.AddComponent<engine::UiRect>();
  rect.followWorld = true;
  rect.keepOnScreen = true;
  // The pivot is the middle of the bottom edge, raised by 12, so the panel stands above the
  // followed point instead of covering it.
  rect.Anchor({0.5f, 0.5f}, {0.5f, 0}, {0, 12}, size);
  AddPanelFace(panel);
  return panel;
}

engine::Text& AddText(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                      const std::string& text, float fontSize, Vec2 anchor, Vec2 position,
                      Vec2 size, engine::HAlign align) {
  auto& t = Placed(e, name, &parent, anchor, position, size).AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.align = align;
  return t;
}

engine::Button& AddButton(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const std::string& label, Vec2 anchor, Vec2 position, Vec2 size,
                          std::function<void()> onClick) {
  auto& b = Placed(e, name, &parent, anchor, position, size).AddComponent<engine::Button>();
  b.label = label;
  b.AddListener(std::move(onClick));
  return b;
}

}  // namespace game::widget_kit
