// Need events and fires: the list of burning buildings that demolition and the needs panel
// keep in step with the city.
#pragma once

#include <vector>

#include "city/structure.h"

namespace game {

// One burning building.
struct Fire {
  StructurePtr str;
  float time = 0;  // seconds it has burnt
};

class EventManager {
 public:
  static inline std::vector<Fire> Fires;

  // Drops the first fire of this very record (not an equal one); nothing if there is none.
  static void RemoveFire(const Structure* str);
};

}  // namespace game
