// The build menu: a Build button that opens it, and one button per kind and level that
// selects it for placing, with its price.
#pragma once

#include "city/catalogue.h"

namespace engine {
class Engine;
}

namespace game {

class InputManager;

void BuildBuildMenu(engine::Engine& e, InputManager& input, const Catalogue& catalogue);

}  // namespace game
