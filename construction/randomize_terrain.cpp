// Decorative scatter around the playing field.
#include "construction/randomize_terrain.h"

#include "engine/engine.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"

namespace game {

void RandomizeTerrain::Start() {
  ResetEnv();
  CreateEnv();
}

// CreateEnv parents its copies to this object, and that is the only trace of them. Anything else
// placed under it is removed as well.
void RandomizeTerrain::ResetEnv() {
  const auto children = object().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine().scene().Destroy(**it);
}

void RandomizeTerrain::CreateEnv() {
  auto& random = engine().random();
  for (std::size_t i = 0; i < Ammounts.size() && i < Props.size(); ++i)
    for (int n = 0; n < Ammounts[i]; ++n) {
      // Drawing into named variables fixes the order x, z, yaw; draws written as separate call
      // arguments could be evaluated in either order.
      const float x = random.Range(TerrainMinX, TerrainMaxX);
      const float z = random.Range(TerrainMinZ, TerrainMaxZ);
      const int yaw = random.Range(0, 360);
      engine().scene().Instantiate(*Props[i], {x, 0, z}, float(yaw), &object());
    }
}

}  // namespace game
