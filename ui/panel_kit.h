// Building blocks of the menus in one visual language (content/ui_style.h): rounded panels,
// titles and labels, touch-sized buttons, sliders and the dim layer behind a modal panel.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/ui/widgets.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game::panel_kit {

// Where a rect sits in its parent (reference pixels): anchor and pivot as fractions.
struct Spot {
  engine::Vec2 anchor{0.5f};
  engine::Vec2 pivot{0.5f};
  engine::Vec2 position{0};
  engine::Vec2 size{100, 100};
};

// A whole screen of one colour, square and without a rim (the loading and failure screens).
engine::SceneObject& MakeScreen(engine::Engine& e, const std::string& name, engine::Color color);

// A full-screen layer that dims what is behind and takes every press, so nothing under a
// modal panel can be tapped.
engine::SceneObject& MakeDim(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent = nullptr);
// A rounded panel (its object carries the engine::Panel, so `dump` lists it by name).
engine::SceneObject& MakePanel(engine::Engine& e, const std::string& name,
                               engine::SceneObject* parent, const Spot& spot);
engine::Text& AddText(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                      const std::string& text, float size, const Spot& spot,
                      engine::HAlign align = engine::HAlign::Left, bool bold = false);
engine::Button& AddButton(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const std::string& label, const engine::Color& color, const Spot& spot);
engine::Slider& AddSlider(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                          const Spot& spot);

}  // namespace game::panel_kit
