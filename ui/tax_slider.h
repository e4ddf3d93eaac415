// The tax slider: the rate in percent over the slider, part of the HUD (which gives it its
// face and place).
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class UIManager;

// Builds the slider's panel and gives the slider to the UI manager as its VergiSlider.
engine::SceneObject& BuildTaxSlider(engine::Engine& engine, UIManager& ui);

}  // namespace game
