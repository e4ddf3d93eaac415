// A car's driver: follows its route waypoint by waypoint, brakes for what is right ahead,
// gives up when blocked too long (ordinary cars), and on arrival ends its trip, clearing
// the need a service vehicle was sent for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "city/structure.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class CarController;

inline constexpr const char* kCarTag = "Car";
inline constexpr const char* kUntaggedTag = "Untagged";

class CarAI : public engine::Component {
 public:
  engine::Handle<CarController> _CarController;  // found on the car when not set
  std::vector<engine::Vec3> path;
  float arriveDistance = 0.3f;           // an intermediate waypoint counts as reached
  float lastpointArriveDistance = 0.1f;  // the last one
  float turningAngleOffset = 5;          // degrees: the steering's dead zone
  engine::Vec3 currentTargetPosition{0};
  engine::ObjectHandle raycastStartingPoint;      // the car's front; the car itself when not set
  std::string raycastStartName = "RaycastStart";  // authored: the child found as the front
  float collisionRaycastLength = 0.1f;            // world units
  float carMaxStopLength = 2.5f;                  // seconds an ordinary car may stay blocked
  int ServiceIndex = -1;   // -1 ordinary; 0 fire, 1 police, 2 ambulance, 4 garbage
  StructurePtr targetStr;  // a service vehicle's target building
  int index = 0;
  bool stop = false;           // held by arrival or a crossing
  bool collisionStop = false;  // something right ahead
  // The drive decision: x steering (-1, 0, +1; + turns right), y throttle (0 or 1).
  std::function<void(engine::Vec2)> OnDrive;
  float stopTimer = 0;                         // seconds blocked
  std::uint32_t carmask = engine::kAllLayers;  // what the look-ahead ray can hit

  bool Stop() const { return stop || collisionStop; }
  void SetStop(bool value);
  // Takes the route (empty: the trip is off and the car goes) and faces its second point.
  void SetPath(std::vector<engine::Vec3> route);
  bool isThisLastPathIndex() const { return index >= int(path.size()) - 1; }

  void Awake() override;
  void Update() override;

  // The steering for a target at this bearing (degrees, + to the right), as the car sends it.
  static engine::Vec2 DriveFor(float bearingDegrees, float deadZoneDegrees);

 private:
  void Leave();  // lowers the car count and removes the car
  void Arrive();
};

}  // namespace game
