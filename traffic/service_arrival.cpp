// A service vehicle's arrival.
#include "traffic/service_arrival.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"
#include "sim/resource_needs_panel.h"

namespace game {

namespace {

// The needs panel's icon-off step, as the panel does it for status false: the fire effect
// and record go with icon 2.
void HideIcon(ResourceNeedsPanel& panel, const StructurePtr& building, int icon) {
  if (icon == 2 && panel.spawnedFire) {
    panel.object().scene().Destroy(panel.spawnedFire);
    panel.spawnedFire = {};
    EventManager::RemoveFire(building.get());
  }
  if (icon >= 0 && icon < int(panel.ResourceIcons.size()))
    if (engine::SceneObject* o = panel.ResourceIcons[icon].get()) o->SetActive(false);
}

}  // namespace

void ClearServiceNeed(const StructurePtr& building, int serviceIndex) {
  // A building that was demolished or burnt down on the way has no panel any more.
  ResourceNeedsPanel* panel = building ? building->panel.get() : nullptr;
  if (!panel) return;
  HideIcon(*panel, building, serviceIndex + 2);
  switch (serviceIndex) {
    case 0:
      building->needFireman = false;
      break;
    case 1:
      building->needPolice = false;
      break;
    case 2:
      building->needMedic = false;
      break;
    case 4:
      building->needCollector = false;
      break;
    default:
      break;
  }
}

}  // namespace game
