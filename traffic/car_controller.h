// A car's physics driver: force and torque from the latest drive decision in every physics
// step, and the start-up that waits, hidden and without a collider, until the car's spot
// is free of other cars.
#pragma once

#include <cstdint>
#include <string>

#include "engine/loop/timers.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class RigidBody;
class BoxCollider;
class SphereCollider;
}  // namespace engine

namespace game {

class CarAI;

class CarController : public engine::Component {
 public:
  // Found on the car's own object when not set.
  engine::Handle<engine::RigidBody> rb;
  engine::Handle<engine::BoxCollider> cod;           // the footprint of the free-spot check
  engine::Handle<engine::SphereCollider> spherecod;  // the collider while driving
  engine::Handle<CarAI> ai;
  engine::ObjectHandle visual;        // the body, shown once the car drives
  std::string visualName = "Visual";  // authored: the child found as `visual`

  float power = 5;      // forward force per unit of throttle
  float torque = 0.5f;  // turning torque per unit of steering
  float maxSpeed = 5;   // world units per second; no force at or above it
  engine::Vec2 movementVector{0};
  std::uint32_t carmask = engine::kAllLayers;  // carried by the templates; nothing reads it
  bool spawned = false;

  void Awake() override;  // finds the parts and takes the driver's decisions
  void Start() override;  // the free-spot check, or its timers
  void FixedUpdate() override;

  void Move(engine::Vec2 movementInput) { movementVector = movementInput; }
  // No other driving car's collider overlaps the footprint around the car.
  bool checkavaliable();
  void Ch();   // again, every 0.25 s while waiting
  void die();  // an ordinary car waited 2 s: it goes

 private:
  void Drive();  // collider, gravity, body shown, tag "Car"
  engine::TimerId checkTimer_ = 0, dieTimer_ = 0;
};

}  // namespace game
