// Decorative scatter around the playing field: copies of a few templates at random places
// and yaws in a rectangle, made anew at every scene start; neither recorded nor interactive.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace game {

class RandomizeTerrain : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> Props;
  std::vector<int> Ammounts;  // copies of Props[i]
  // The rectangle, in world units.
  float TerrainMaxZ = 9, TerrainMaxX = 9, TerrainMinZ = 0, TerrainMinX = 0;

  void Start() override;  // ResetEnv, then CreateEnv
  void ResetEnv();        // removes every child, last to first
  void CreateEnv();
};

}  // namespace game
