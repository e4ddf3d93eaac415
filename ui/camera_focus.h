// Moves the camera over a building, keeping its height and angle: the point it looks at
// slides to the building's middle, within the camera's bounds.
#pragma once

#include "city/structure.h"

namespace game {

class InputManager;

void LookAtBuilding(InputManager& input, const Structure& s);

}  // namespace game
