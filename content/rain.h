// The rain effect: streaks falling through the air over the map, as one instanced batch.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace content {

// On the rain effect's root: moves its drop children down and starts each one again at the
// top when it reaches the ground. World units and seconds of game time.
class RainFall : public engine::Component {
 public:
  engine::Vec3 volumeMin{-12, 0, -30}, volumeMax{74, 46, 70};  // over the map and its shores
  float speed = 28;

  void Start() override;
  void Update() override;

 private:
  std::vector<engine::ObjectHandle> drops_;
};

}  // namespace content
