// The needs panel floating over a finished building.
#include "sim/resource_needs_panel.h"

#include "engine/scene/scene_object.h"

namespace game {

void ResourceNeedsPanel::Awake() {
  if (!ResourceIcons.empty()) return;
  for (engine::SceneObject* child : object().children()) ResourceIcons.push_back(child->handle());
}

}  // namespace game
