// A crossing on a junction piece: cars entering its trigger wait in line and cross one at a
// time, first come first served; a car heading for its last waypoint passes freely.
#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class CarAI;

class SmartRoad : public engine::Component {
 public:
  std::deque<engine::Handle<CarAI>> trafficQueue;
  engine::Handle<CarAI> currentCar;  // the car now allowed through, or none

  void Update() override;  // releases the next car once the crossing is free
  // A crossing re-tiled or demolished lets its waiting cars go rather than hold them for good.
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void RemoveCar(const CarAI* car);
};

}  // namespace game
