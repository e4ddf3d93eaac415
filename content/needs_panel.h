// The needs panel over a building (icons of what it lacks) and the fire effect over a
// burning one, with the small components that lay out and animate them.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace content {

// Icon order of the panel's children; the game switches each one on while that need is unmet.
enum class NeedIcon { kNoPower, kNoWater, kFire, kPolice, kMedical, kPark, kGarbage };
constexpr int kNeedIconCount = 7;
constexpr float kNeedIconSize = 26;  // reference pixels
constexpr float kNeedIconGap = 3;

// On the panel's root: packs the active icons into a centred row every frame, so the panel
// never shows holes for needs that are met.
class IconRow : public engine::Component {
 public:
  void Update() override;
};

// On the fire effect's root: flickers the flames and lifts the smoke puffs, as a pure
// function of the game time (two effects at the same time look alike; tests need no clock).
class FireFlicker : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void Pose(double time);  // applies the look at that game time

 private:
  struct Part {
    engine::ObjectHandle object;  // a child of this object
    engine::Vec3 position, scale;
    bool smoke;
  };
  std::vector<Part> parts_;
};

}  // namespace content
