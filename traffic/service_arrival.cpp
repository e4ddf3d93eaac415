// A service vehicle's arrival.
#include "traffic/service_arrival.h"

#include "sim/resource_needs_panel.h"

namespace game {

void ClearServiceNeed(const StructurePtr& building, int serviceIndex) {
  // A building that was demolished or burnt down on the way has no panel any more.
  ResourceNeedsPanel* panel = building ? building->panel.get() : nullptr;
  if (!panel) return;
  panel->SetResource(serviceIndex + 2, false, building);
  switch (serviceIndex) {
    case 0: building->needFireman = false; break;
    case 1: building->needPolice = false; break;
    case 2: building->needMedic = false; break;
    case 4: building->needCollector = false; break;
    default: break;
  }
}

}  // namespace game
