// The tax slider in the HUD area: a small panel at the bottom left with the rate in percent.
#pragma once

namespace engine {
class Engine;
}

namespace game {

class UIManager;

// Builds the slider under the screen and gives it to the UI manager as its VergiSlider.
void BuildTaxSlider(engine::Engine& engine, UIManager& ui);

}  // namespace game
