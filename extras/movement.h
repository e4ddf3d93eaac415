// Drifts its object at a constant velocity (clouds, boats, birds of the decoration).
#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace game {

class Movement : public engine::Component {
 public:
  engine::Vec3 movementVector{0};  // world units per second, in world space

  void Update() override;
};

}  // namespace game
