// Moving the camera over the map so that a point of the screen looks at a point of the map,
// keeping its height and angle: a jump to a building.
#pragma once

#include "engine/math.h"

namespace game {

class InputManager;

// The camera slides along the ground (world units) inside the input's camera bounds, until
// the screen point at `screen` (fractions of the width and height from the bottom left) looks
// at the target.
void LookAtPoint(InputManager& input, const engine::Vec3& target,
                 engine::Vec2 screen = {0.5f, 0.5f});

}  // namespace game
