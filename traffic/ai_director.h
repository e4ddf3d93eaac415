// The traffic director: spawns walkers, cars and service vehicles and plans their routes.
#pragma once

#include "city/structure.h"
#include "engine/scene/component.h"

namespace game {

class AiDirector : public engine::Component {
 public:
  // Sends a service vehicle of service index `index` from building `from` to building `to`;
  // the vehicle clears the need when it arrives. Nothing yet: the traffic work drives it.
  virtual void SendServiceVehicle(const StructurePtr& from, const StructurePtr& to, int index) {
    (void)from, (void)to, (void)index;
  }
};

}  // namespace game
