// The building catalogue component and its lookups.
#include "city/structure_manager.h"

#include <cassert>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/random.h"

namespace game {

// The check exists only in builds with assertions enabled; otherwise the caller must guarantee
// that kind and level exist.
const BinaLevelleri& StructureManager::GetLevel(int kind, int level) const {
  assert(HasEntry(StructureClasses, kind, level));
  return StructureClasses[kind].Leveller[level];
}

int StructureManager::GetBuilding(int kind, int level) {
  return engine().random().Range(0, int(GetLevel(kind, level).Binalar.size()));
}

const structure& StructureManager::GetBuilding(int kind, int level, int index) const {
  assert(HasEntry(StructureClasses, kind, level, index));
  return StructureClasses[kind].Leveller[level].Binalar[index];
}

TemplatePtr StructureManager::KatPrefab(int kind, int level, int index) const {
  return GetBuilding(kind, level, index).katPrefab;
}

int StructureManager::GetRotation(GridPos worldPosition) {
  const GridPos3 cell{worldPosition.x / DataManager::GridSize, 0,
                      worldPosition.z / DataManager::GridSize};
  const auto n = DataManager::GetNeighboursTypesFor(cell);  // x-1, z+1, x+1, z-1
  struct Side {
    int slot, yaw;
  };
  // The order settles corner plots: with roads at both z - 1 and x - 1 the building gets 180,
  // because slot 3 is tried before slot 0.
  for (Side side : {Side{3, 180}, Side{0, 270}, Side{1, 0}, Side{2, 90}})
    if (n[side.slot].cellType == CellType::Road) return side.yaw;
  // Real yaws are multiples of 90, so 1 can stand for "no road" without being mistaken for a
  // direction.
  return 1;
}

int StructureManager::GetRotation(const Array2D<GridPos>& worldPositions) {
  for (const GridPos& p : worldPositions.items()) {
    const int yaw = GetRotation(p);
    // Cells of a large footprint may have no road beside them, so the search moves on until one
    // does. The marker 1 never leaves this overload: a footprint without any road gets yaw 0.
    if (yaw != 1) return yaw;
  }
  return 0;
}

}  // namespace game
