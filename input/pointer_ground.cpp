// Pointer to ground: the camera ray through the pointer snapped to a cell centre, and the
// object (preview, road, building, prop) under the pointer.
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

namespace {

constexpr float kUnlimited = 1e9f;  // the physics world caps a ray at its own longest

}  // namespace

int InputManager::SnapToCellCentre(float worldCoordinate) {
  int v = int(std::nearbyint(worldCoordinate));  // the default rounding: half to even
  if (v > 0 && v % 2 == 1) ++v;
  return v < 0 ? 0 : v;
}

GridPos3 InputManager::Raycast(bool input) {
  const engine::Display& d = engine().display();
  const engine::Vec2 screen = input ? engine().input().pointerPosition()
                                    : engine::Vec2(float(d.width / 2), float(d.height / 2));
  engine::RaycastHit hit;
  if (mainCamera && engine().physics().Raycast(mainCamera->ScreenPointToRay(screen, d), kUnlimited,
                                               groundMask, &hit))
    return {SnapToCellCentre(hit.point.x), int(std::nearbyint(hit.point.y)),
            SnapToCellCentre(hit.point.z)};
  const engine::Vec3 c = object().position();
  return {int(c.x), int(c.y), int(c.z)};
}

engine::SceneObject* InputManager::RaycastGround() {
  return RaycastGround(engine().input().pointerPosition());
}

engine::SceneObject* InputManager::RaycastGround(const engine::Vec2& screenPoint) {
  if (!mainCamera) return nullptr;
  const engine::Ray ray = mainCamera->ScreenPointToRay(screenPoint, engine().display());
  engine::RaycastHit hit;
  for (const std::uint32_t mask : {placementMask, structureMask})
    if (engine().physics().Raycast(ray, kUnlimited, mask, &hit)) return hit.object;
  return nullptr;
}

}  // namespace game
