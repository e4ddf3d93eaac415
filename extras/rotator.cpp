// A turn about the object's own axes each frame.
#include "extras/rotator.h"

#include "engine/scene/scene_object.h"

namespace game {

void Rotator::Update() {
  engine::SceneObject& o = object();
  if (rotateAmmount.x == 0 && rotateAmmount.z == 0 && o.localEulerAngles().x == 0 &&
      o.localEulerAngles().z == 0) {
    // A plain yaw stays exact rather than going through a quaternion.
    o.SetLocalYaw(engine::NormalizeDegrees(o.localEulerAngles().y + rotateAmmount.y));
    return;
  }
  o.SetLocalRotation(o.localRotation() * engine::QuatFromEuler(rotateAmmount));
}

}  // namespace game
