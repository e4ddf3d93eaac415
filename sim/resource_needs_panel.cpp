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
  if (ResourceIcons.empty())
    for (engine::SceneObject* child : object().children()) ResourceIcons.push_back(child->handle());
  shown_ = 0;
  for (std::size_t i = 0; i < ResourceIcons.size() && i < 32; ++i)
    if (const engine::SceneObject* icon = ResourceIcons[i].get(); icon && icon->activeSelf())
      shown_ |= 1u << i;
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
  if (index < 0 || index >= int(ResourceIcons.size()) || index >= 32) return;
  const std::uint32_t bit = 1u << index;
  if (((shown_ & bit) != 0) == status) return;
  if (engine::SceneObject* icon = ResourceIcons[index].get()) icon->SetActive(status);
  shown_ = status ? shown_ | bit : shown_ & ~bit;
}

}  // namespace game
