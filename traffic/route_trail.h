// Dispatch the player can see: while a service vehicle is on its way, dots mark the road it
// still has to drive and a label over the building it was sent to counts down its arrival.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace engine {
class Text;
}

namespace game {

class CarAI;
class CarController;

class RouteTrail : public engine::Component {
 public:
  std::shared_ptr<const engine::ObjectTemplate> dot;  // one per waypoint still ahead
  engine::Color color{1, 1, 1, 1};                    // the service's colour
  std::string vehicleName;                            // "Fire engine", ...

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Seconds to arrival at the vehicle's top speed along what is left of its route.
  float SecondsToArrival() const;
  int DotsShown() const;
  const std::string& label() const { return labelText_; }

 private:
  CarAI* car_ = nullptr;
  CarController* drive_ = nullptr;
  engine::ObjectHandle root_;  // holds the dots and the label; goes with the vehicle
  std::vector<engine::ObjectHandle> dots_;
  engine::Handle<engine::Text> label_;
  std::string labelText_;
};

// The trail's colour and name for a service index (0 fire, 1 police, 2 medical, 4 garbage).
struct ServiceLook {
  engine::Color color;
  const char* name;
};
ServiceLook ServiceLookOf(int serviceIndex);

}  // namespace game
