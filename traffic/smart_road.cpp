// Crossing queues.
#include "traffic/smart_road.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "traffic/car_ai.h"

namespace game {

namespace {

// Lets cars through a junction one at a time. Entering the trigger stops a car and puts it at the
// back of trafficQueue; Update moves the front car into currentCar and releases it. When that car
// leaves, currentCar is emptied and the next Update can take another.
CarAI* CarOf(engine::Collider& c) {
  engine::SceneObject& o = c.object();
  return o.tag == kCarTag ? o.GetComponent<CarAI>() : nullptr;
}

}  // namespace

void SmartRoad::OnTriggerEnter(engine::Collider& other) {
  CarAI* car = CarOf(other);
  if (!car || car == currentCar.get() || car->isThisLastPathIndex()) return;
  // A car that slips out and back in while it waits keeps its one place in the line.
  if (std::any_of(trafficQueue.begin(), trafficQueue.end(),
                  [&](const engine::Handle<CarAI>& h) { return h.get() == car; }))
    return;
  trafficQueue.push_back(car->object().GetHandle<CarAI>());
  car->SetStop(true);
}

void SmartRoad::OnTriggerExit(engine::Collider& other) {
  if (CarAI* car = CarOf(other)) RemoveCar(car);
}

void SmartRoad::RemoveCar(const CarAI* car) {
  // Only the crossing car frees the junction; a waiting car that leaves the trigger stays in the
  // queue.
  if (car && car == currentCar.get()) currentCar = {};
}

void SmartRoad::OnDestroy() {
  // currentCar needs no release here, since Update already let it go.
  for (const auto& car : trafficQueue)
    if (car) car->SetStop(false);
  trafficQueue.clear();
}

void SmartRoad::Update() {
  if (currentCar || trafficQueue.empty()) return;
  currentCar = trafficQueue.front();
  trafficQueue.pop_front();
  // A queued handle may have gone null; currentCar then stays empty and the next Update tries the
  // following entry.
  if (currentCar) currentCar->SetStop(false);
}

}  // namespace game
