// Need events and fires: the list of burning buildings that demolition and the needs panel
// keep in step with the city.
#pragma once

#include <vector>

#include "city/structure.h"

namespace game {

// One burning building; not saved (a restored burning house gets a fresh one).
struct Fire {
  StructurePtr str;
  float t = 0;               // seconds it has burnt
  float spreadCooldown = 0;  // seconds since it last spread
};

class EventManager {
 public:
  // The burning buildings, in the order their fires started.
  static inline std::vector<Fire> Fires;

  // Drops the first fire of this very record (not an equal one); nothing if there is none.
  static void RemoveFire(const Structure* str);
};

}  // namespace game
