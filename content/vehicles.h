// Cars and service vehicles: how they are built and tuned. One sphere carries a car; its
// grip comes from the road's friction and its drag, which together keep it in its lane.
#pragma once

#include "content/roads.h"

namespace content {

// Tuning shared by every car (world units, seconds, kilograms).
constexpr float kCarRadius = 0.26f;            // the sphere a car drives on and bumps with
constexpr float kCarRestY = kRoadColliderTop;  // a car's origin on the road
constexpr float kCarMass = 1;
constexpr float kCarDrag = 2.5f;  // per second: takes up sideways slip in turns
// Per second: the car soon stops turning. Keep it under about 19: above that the physics
// rounds its damping to a full stop in one step and the car cannot turn at all.
constexpr float kCarAngularDrag = 12;
constexpr float kCarPower = 9;        // forward force per unit of throttle
constexpr float kCarTorque = 1;       // turning torque per unit of steering
constexpr float kCarMaxSpeed = 1.1f;  // ordinary cars; service vehicles double it

// Template names: ordinary cars and the service vehicles by service index.
inline constexpr const char* kCarTemplates[] = {"car.sedan", "car.hatchback", "car.van",
                                                "car.pickup"};
inline constexpr const char* kServiceTemplates[] = {
    "service.fire_engine", "service.police_car", "service.ambulance", "", "service.garbage_truck"};
inline constexpr const char* kWalkerTemplates[] = {"walker.slim", "walker.broad", "walker.child",
                                                   "walker.coat"};

}  // namespace content
