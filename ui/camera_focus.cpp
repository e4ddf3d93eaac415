// Moves the camera over a building.
#include "ui/camera_focus.h"

#include <algorithm>

#include "city/data_manager.h"
#include "city/footprint.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

// Shifts the camera sideways by the gap between the ground point it looks at and the building's
// averaged cell position.
void LookAtBuilding(InputManager& input, const Structure& s) {
  engine::Camera* camera = input.mainCamera.get();
  if (!camera) return;
  engine::SceneObject& cam = camera->object();
  const engine::Vec3 p = cam.position(), f = cam.forward();
  if (f.y >= 0) return;  // looking up: no ground point to move
  // The view ray meets y = 0 at t = -p.y / f.y: from height 10 with f.y = -0.5, t is 20.
  const engine::Vec3 looked = p + f * (-p.y / f.y);
  const engine::Vec2 c = OrtalamaAl(s.xPositions, s.zPositions);
  const engine::Vec3 target{c.x * DataManager::GridSize, 0, c.y * DataManager::GridSize};
  engine::Vec3 to = p + (target - looked);
  // A building near the edge can therefore end up off centre.
  to.x = std::clamp(to.x, input.MinX + 0.01f, input.MaxX - 0.01f);
  to.z = std::clamp(to.z, input.MinZ + 0.01f, input.MaxZ - 0.01f);
  cam.SetPosition({to.x, p.y, to.z});
}

}  // namespace game
