// Small helpers that author widgets in code: a placed rect, a panel face, a text, a button.
// Positions and sizes are reference pixels of the 1280 x 720 layout.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace game::widget_kit {

using engine::Vec2;

inline const engine::Color kPanelFace{0.08f, 0.1f, 0.14f, 0.9f};
inline const engine::Color kConfirmGreen{0.18f, 0.62f, 0.3f, 1};
inline const engine::Color kCancelRed{0.78f, 0.22f, 0.2f, 1};
inline const engine::Color kMuted{0.78f, 0.82f, 0.88f, 1};

// A child object with a rect anchored at `anchor` of its parent, pivot at the same point.
engine::SceneObject& Placed(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                            Vec2 anchor, Vec2 position, Vec2 size);
engine::Panel& AddPanelFace(engine::SceneObject& o);
// A panel standing over a point of the map (its object's world position), kept on screen.
engine::SceneObject& WorldPanel(engine::Engine& e, const std::string& name, Vec2 size);
engine::Text& AddText(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                      const std::string& text, float fontSize, Vec2 anchor, Vec2 position,
                      Vec2 size, engine::HAlign align = engine::HAlign::Center);
engine::Button& AddButton(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const std::string& label, Vec2 anchor, Vec2 position, Vec2 size,
                          std::function<void()> onClick);

}  // namespace game::widget_kit
