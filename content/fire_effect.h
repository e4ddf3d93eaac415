// The fire over a burning building: tall flickering flames on the roof, a column of smoke
// drifting downwind, sparks, and a glow on the ground that grows stronger as the light fades.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace content {

// On the fire effect's root: moves every part as a pure function of the game time (two fires
// at one time look alike; tests need no clock), keeps the glow on the ground under the roof,
// and sets the glow's strength from the sun.
class FireFlicker : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void Pose(double time);  // applies the look at that game time

  // Opacity of the ground glow for a sun of this intensity: faint by day, full at night.
  static float GlowFor(float sunIntensity);

 private:
  enum class Role { kFlame, kSmoke, kSpark, kGlow };
  struct Part {
    engine::ObjectHandle object;  // a child of this object
    engine::Vec3 position, scale;
    Role role;
  };
  std::vector<Part> parts_;
};

}  // namespace content
