// The needs panel floating over a finished building: seven icons (0 no power, 1 no water,
// 2 fire, 3 police, 4 medical, 5 park, 6 garbage) and the fire effect of a burning building.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "city/structure.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace game {

class ResourceNeedsPanel : public engine::Component {
 public:
  std::vector<engine::ObjectHandle> ResourceIcons;  // by icon number
  std::shared_ptr<const engine::ObjectTemplate> FireFX;
  engine::ObjectHandle spawnedFire;  // the fire effect shown now, a child of the panel

  // Finds the seven icons among the panel's children when none were set.
  void Awake() override;

  // Shows or hides icon `index` of building `str` (the panel's owner). Icon 2 also starts the
  // fire (effect and Fire record) when none burns, or puts out the one that does.
  void SetResource(int index, bool status, const StructurePtr& str);

 private:
  // The icons shown, one bit per icon number: the economy sets every icon of every building
  // each second, and only a change needs the icon object itself.
  std::uint32_t shown_ = 0;
};

}  // namespace game
