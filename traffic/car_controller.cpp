// Car physics and start-up.
#include "traffic/car_controller.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "traffic/ai_director.h"
#include "traffic/car_ai.h"

namespace game {

using engine::Vec3;

// Finds the car's parts, takes the AI's drive decisions and keeps the car waiting until its spot
// is free. Start either drives at once or polls through Ch; both ways end in Drive, whose spawned
// flag lets FixedUpdate apply forces. The two timers race: a successful Ch cancels both, while die
// removes the car and lowers the shared count.
void CarController::Awake() {
  engine::SceneObject& o = object();
  if (!rb) rb = o.GetHandle<engine::RigidBody>();
  if (!cod) cod = o.GetHandle<engine::BoxCollider>();
  if (!spherecod) spherecod = o.GetHandle<engine::SphereCollider>();
  if (!ai) ai = o.GetHandle<CarAI>();
  if (!visual)
    if (engine::SceneObject* v = o.Find(visualName)) visual = v->handle();
  if (ai && !ai->OnDrive) ai->OnDrive = [this](engine::Vec2 v) { Move(v); };
}

void CarController::Start() {
  // The box is switched off before the check, yet checkavaliable still reads its size as the
  // footprint.
  if (cod) cod->enabled = false;
  // While untagged, a waiting car does not count as an obstacle in another car's checkavaliable.
  object().tag = kUntaggedTag;
  if (checkavaliable()) {
    Drive();
    return;
  }
  if (spherecod) spherecod->enabled = false;
  const auto owner = object().handle();
  checkTimer_ = engine().timers().Repeat(
      0.25, 0.25, [this] { Ch(); }, owner, "Ch");
  // Only a car with ServiceIndex -1 gets the time limit; one with another index keeps polling
  // until the spot is free.
  if (ai && ai->ServiceIndex == -1)
    dieTimer_ = engine().timers().After(
        2, [this] { die(); }, owner);
}

void CarController::Drive() {
  if (spherecod) spherecod->enabled = true;
  if (rb) rb->useGravity = true;
  if (visual) visual->SetActive(true);
  spawned = true;
  object().tag = kCarTag;
}

bool CarController::checkavaliable() {
  if (!cod) return true;
  const engine::SceneObject& self = object();
  for (engine::Collider* c :
       engine().physics().OverlapBox(self.position(), cod->size * 0.5f, engine::kAllLayers)) {
    const engine::SceneObject& other = c->object();
    if (other.tag == kCarTag && &other != &self) return false;
  }
  return true;
}

void CarController::Ch() {
  if (!checkavaliable()) return;
  Drive();
  // Without this the repeat would go on calling Drive; dieTimer_ is still 0 when no limit was set.
  engine().timers().Cancel(checkTimer_);
  engine().timers().Cancel(dieTimer_);
}

void CarController::die() {
  if (object().destroying()) return;  // already on its way out: counted once
  --AiDirector::SpawnedCar;
  engine().scene().Destroy(object());
}

void CarController::FixedUpdate() {
  if (!spawned || !rb) return;
  // The whole velocity counts, not just the forward part: at (3, 0, 4) the length is 5, so a
  // maxSpeed of 5 gives no more force.
  if (glm::length(rb->velocity()) < maxSpeed)
    rb->AddForce(object().forward() * (movementVector.y * power));
  // Throttle scales the steering, so a car without throttle does not turn and one in reverse turns
  // the other way: x 1, y -1 and torque 0.5 give -0.5.
  rb->AddTorque(Vec3(0, 1, 0) * (movementVector.x * torque * movementVector.y));
}

}  // namespace game
