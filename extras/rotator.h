// Spins its object a fixed amount every frame (windmills, signs of the decoration).
#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace game {

class Rotator : public engine::Component {
 public:
  // Degrees per frame about the object's own x, y and z axes. Not scaled by the frame time,
  // so the spin follows the frame rate.
  engine::Vec3 rotateAmmount{0};

  void Update() override;
};

}  // namespace game
