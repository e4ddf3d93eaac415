// Moving the camera over the map so that the middle of the screen looks at a point, keeping
// its height and angle: a jump to a building.
#pragma once

#include "engine/math.h"

namespace game {

class InputManager;

// The camera slides along the ground (world units) inside the input's camera bounds.
void LookAtPoint(InputManager& input, const engine::Vec3& target);

}  // namespace game
