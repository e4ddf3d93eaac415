// A camera jump: the ground point under the screen's middle moved onto the target.
#include "input/camera_jump.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

void LookAtPoint(InputManager& input, const engine::Vec3& target) {
  engine::Camera* cam = input.mainCamera.get();
  if (!cam) return;
  engine::SceneObject& o = cam->object();
  const engine::Vec3 p = o.position(), f = o.forward();
  if (f.y >= 0) return;  // looking up: no ground in the middle of the screen
  const engine::Vec3 ground = p + f * (-p.y / f.y);
  const float x = std::clamp(p.x + target.x - ground.x, input.MinX + 0.01f, input.MaxX - 0.01f);
  const float z = std::clamp(p.z + target.z - ground.z, input.MinZ + 0.01f, input.MaxZ - 0.01f);
  o.SetPosition({x, p.y, z});
}

}  // namespace game
