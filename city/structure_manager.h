// The scene component that carries the building catalogue and its lookups, including the
// road-facing rule that turns a new building toward the road.
#pragma once

#include "city/array2d.h"
#include "city/catalogue.h"
#include "city/grid_pos.h"
#include "engine/scene/component.h"

namespace game {

class StructureManager : public engine::Component {
 public:
  Catalogue StructureClasses;      // one entry per kind, in kind order
  TemplatePtr ResourcePanelPrefab;  // the needs panel over every finished building

  // A variant index drawn uniformly with the shared random generator.
  int GetBuilding(int kind, int level);
  const structure& GetBuilding(int kind, int level, int index) const;
  TemplatePtr KatPrefab(int kind, int level, int index) const;
  const BinaLevelleri& GetLevel(int kind, int level) const;

  // Yaw for a building anchored at a world position: toward the first road found at z - 1
  // (180), x - 1 (270), z + 1 (0), x + 1 (90); 1 when no road lies beside the cell.
  static int GetRotation(GridPos worldPosition);
  // The first single-cell answer that is not 1, visiting i outer, j inner; else 0.
  static int GetRotation(const Array2D<GridPos>& worldPositions);
};

}  // namespace game
