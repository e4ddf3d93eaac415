// The needs panel floating over a finished building.
#include "sim/resource_needs_panel.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"

namespace game {

namespace {
constexpr int kFireIcon = 2;
}

void ResourceNeedsPanel::Awake() {
  if (!ResourceIcons.empty()) return;
  for (engine::SceneObject* child : object().children()) ResourceIcons.push_back(child->handle());
}

void ResourceNeedsPanel::SetResource(int index, bool status, const StructurePtr& str) {
  if (index == kFireIcon) {
    if (status && !spawnedFire) {
      static const engine::ObjectTemplate kNoEffect("Fire");  // a panel wired without one
      // At the effect's own offset from the panel (the template places it on the roof).
      spawnedFire = engine().scene().Instantiate(FireFX ? *FireFX : kNoEffect, &object()).handle();
      EventManager::Fires.push_back(Fire{str});
    } else if (!status && spawnedFire) {
      engine().scene().Destroy(spawnedFire);
      spawnedFire = {};
      EventManager::RemoveFire(str.get());
    }
  }
  if (index < 0 || index >= int(ResourceIcons.size())) return;
  if (engine::SceneObject* icon = ResourceIcons[index].get()) icon->SetActive(status);
}

}  // namespace game
