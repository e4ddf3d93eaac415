// The rain effect: streaks falling through the air over the map, as one instanced batch.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace content {

// On the rain effect's root: keeps the rain over the ground the main camera looks at, moves
// its drop children down and starts each one again at the top when it reaches the ground.
// World units and seconds of game time.
class RainFall : public engine::Component {
 public:
  engine::Vec3 volumeMin{-30, 0, -34}, volumeMax{30, 40, 30};  // around the camera's focus
  float speed = 28;
  // While this says so (the player's reduced motion), the streaks are hidden and still: the
  // rain then shows as its darker sky and light alone. None: always streaks.
  std::function<bool()> streaksOff;

  void Start() override;
  void Update() override;

 private:
  void ShowStreaks(bool show);
  std::vector<engine::ObjectHandle> drops_;
  bool shown_ = true;
};

}  // namespace content
