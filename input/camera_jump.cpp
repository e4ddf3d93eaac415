// A camera jump: the ground point under a screen point moved onto the target.
#include "input/camera_jump.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

void LookAtPoint(InputManager& input, const engine::Vec3& target, engine::Vec2 screen) {
  engine::Camera* cam = input.mainCamera.get();
  if (!cam) return;
  const engine::Display& d = input.engine().display();
  const engine::Ray ray =
      cam->ScreenPointToRay({screen.x * float(d.width), screen.y * float(d.height)}, d);
  if (ray.direction.y >= 0) return;  // that point sees no ground
  const engine::Vec3 ground = ray.at(-ray.origin.y / ray.direction.y);
  engine::SceneObject& o = cam->object();
  const engine::Vec3 p = o.position();
  const float x = std::clamp(p.x + target.x - ground.x, input.MinX + 0.01f, input.MaxX - 0.01f);
  const float z = std::clamp(p.z + target.z - ground.z, input.MinZ + 0.01f, input.MaxZ - 0.01f);
  o.SetPosition({x, p.y, z});
}

}  // namespace game
