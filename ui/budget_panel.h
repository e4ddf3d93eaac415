// The budget panel's widgets, opened by a tap on the parliament: upkeep by kind on the left,
// income and what lowers it in the middle, the balance of one tick at the foot, and charts of
// the population, money and happiness of the last days at the right.
#pragma once

#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class InputManager;
class UIManager;
class MoneyPanelUI;

// Wires the panel as the input component's MoneyPanel; its tax figures read `hud`'s slider.
engine::Handle<MoneyPanelUI> BuildBudgetPanel(engine::Engine& e, InputManager& input,
                                              const UIManager& hud);

}  // namespace game
