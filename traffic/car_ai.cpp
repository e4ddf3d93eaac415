// Car drivers.
#include "traffic/car_ai.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "traffic/ai_director.h"
#include "traffic/car_controller.h"
#include "traffic/service_arrival.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kFallenBelow = -1;  // world units: well under any road
}  // namespace

void CarAI::Awake() {
  if (!_CarController) _CarController = object().GetHandle<CarController>();
  // A starting point that is already set is kept. If no child has the name, the handle stays unset
  // and Update casts from the car itself.
  if (!raycastStartingPoint)
    if (engine::SceneObject* front = object().Find(raycastStartName))
      raycastStartingPoint = front->handle();
}

void CarAI::SetStop(bool value) {
  stop = value;
  // Released cars start their next wait from zero.
  if (!value) stopTimer = 0;
}

void CarAI::Leave() {
  if (object().destroying()) return;  // already on its way out: counted once
  --AiDirector::SpawnedCar;
  engine().scene().Destroy(object());
}

void CarAI::SetPath(std::vector<Vec3> route) {
  if (route.empty()) {
    engine::log::Info("No path to service!");
    Leave();
    return;
  }
  path = std::move(route);
  index = 0;
  currentTargetPosition = path[0];
  if (path.size() > 1) {
    const Vec3 local = object().InverseTransformPoint(path[1]);
    // The angle is measured from local +z, so a point straight along local +x gives 90 degrees.
    object().SetLocalYaw(glm::degrees(std::atan2(local.x, local.z)));
  }
  stop = false;
  stopTimer = 0;
}

// With a dead zone of 5, a bearing of 12 gives {1, 1}, -12 gives {-1, 1}, and 3 or exactly 5 gives
// {0, 1}.
Vec2 CarAI::DriveFor(float bearing, float deadZone) {
  if (bearing > deadZone) return {1, 1};
  if (bearing < -deadZone) return {-1, 1};
  return {0, 1};
}

// Lowers the count itself rather than through Leave. Once the object is marked as being destroyed,
// Leave and Update both return early, so the car is not counted out twice.
void CarAI::Arrive() {
  stop = true;
  --AiDirector::SpawnedCar;
  if (ServiceIndex >= 0 && targetStr) ClearServiceNeed(targetStr, ServiceIndex);
  engine().scene().Destroy(object());
}

void CarAI::Update() {
  if (object().destroying() || path.empty()) return;
  engine::SceneObject& o = object();
  // The road went from under it (demolished or re-tiled): it would fall for ever and keep
  // its place in the count.
  if (o.position().y < kFallenBelow) {
    engine::log::Info("Destroying : {}", o.name);
    Leave();
    return;
  }
  if (!Stop()) {
    // In a route of four points, index 3 uses the tighter last-point distance and the earlier ones
    // the wider. A stopped car does not advance at all.
    const float threshold = isThisLastPathIndex() ? lastpointArriveDistance : arriveDistance;
    if (glm::distance(currentTargetPosition, o.position()) < threshold) {
      ++index;
      if (index < int(path.size())) {
        currentTargetPosition = path[index];
      } else {
        Arrive();
        return;
      }
    }
  }

  if (OnDrive) {
    if (Stop()) {
      OnDrive({0, 0});
    } else {
      const Vec3 local = o.InverseTransformPoint(currentTargetPosition);
      OnDrive(DriveFor(glm::degrees(std::atan2(local.x, local.z)), turningAngleOffset));
    }
  }

  const engine::SceneObject* front = raycastStartingPoint ? raycastStartingPoint.get() : &o;
  engine::Ray ray{front->position(), o.forward()};
  // The ray is cast after the drive decision, so what it finds affects steering and throttle from
  // the next update on.
  if (engine().physics().Raycast(ray, collisionRaycastLength, carmask, nullptr, false)) {
    collisionStop = true;
  } else {
    collisionStop = false;
    // Cleared on each update with nothing ahead, so a car held only by stop does not build up time
    // toward removal; only a blocked way does.
    stopTimer = 0;
  }

  // Service vehicles wait however long they are blocked, so their errand is not dropped.
  if (ServiceIndex == -1 && Stop()) {
    stopTimer += engine().time().deltaTime;
    if (stopTimer > carMaxStopLength) {
      engine::log::Info("Destroying : {}", o.name);
      Leave();
    }
  }
}

}  // namespace game
