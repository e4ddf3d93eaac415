// What a service vehicle does at its target: hides the need's icon (for a fire engine also
// puts the fire out) and clears the need, unless the building no longer stands.
#pragma once

#include "city/structure.h"

namespace game {

// serviceIndex: 0 fire, 1 police, 2 medical, 4 garbage (icon serviceIndex + 2).
void ClearServiceNeed(const StructurePtr& building, int serviceIndex);

}  // namespace game
