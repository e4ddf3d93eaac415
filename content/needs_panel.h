// The needs panel over a building: icons of what it lacks, packed into a row (the fire effect
// over a burning one is content/fire_effect.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {
class UiRect;
}

namespace content {

// Icon order of the panel's children; the game switches each one on while that need is unmet.
enum class NeedIcon { kNoPower, kNoWater, kFire, kPolice, kMedical, kPark, kGarbage };
constexpr int kNeedIconCount = 7;
constexpr float kNeedIconSize = 30;  // reference pixels: readable at 1280 x 720
constexpr float kNeedIconGap = 3;

// On the panel's root: packs the active icons into a centred row, so the panel never shows
// holes for needs that are met. Hundreds of panels float over a town and their icons seldom
// change, so a frame repacks only after the scene's structure changed (an icon shown or hidden).
class IconRow : public engine::Component {
 public:
  void Update() override;

 private:
  std::vector<engine::UiRect*> shown_;  // scratch of Update, kept to avoid a per-frame allocation
  std::uint64_t packedAt_ = 0;  // the scene's structureCount() when last packed (0: never)
};

}  // namespace content
