// The tax slider in the HUD area: a small panel at the bottom left with the rate in percent.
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
