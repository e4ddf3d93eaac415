// A walker: steps along its route at its own height and goes at the last waypoint.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace game {

class AiAgent : public engine::Component {
 public:
  std::function<void()> OnDeath;  // raised when the walker's object goes
  float speed = 0.2f;             // world units per second
  float rotationSpeed = 10;
  std::vector<engine::Vec3> pathToGo;
  bool moveFlag = false;
  int index = 0;                // the waypoint being walked to
  engine::Vec3 endPosition{0};  // that waypoint

  // The route has at least two positions; the walker stands at the first.
  void Initialize(std::vector<engine::Vec3> path);
  void Update() override;
  void OnDestroy() override;

 private:
  // Steps toward the waypoint (at the walker's own height) and turns toward it; returns the
  // distance left.
  float Move();
};

}  // namespace game
