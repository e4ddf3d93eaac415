// Whether a footprint fits: every cell empty and, where the kind needs a road, one whole line
// of the footprint (same z index or same x index) touching roads.
#include "construction/construction_manager.h"
#include "city/data_manager.h"

namespace game {

// Converts a world position to a cell, and tests the bounds before the grid is read. With v set
// the cell must also have a road as a neighbour.
bool ConstructionManager::CheckPoint(GridPos pos, bool v) const {
  const GridPos cell{pos.x / DataManager::GridSize, pos.z / DataManager::GridSize};
  const TileGrid& grid = DataManager::PLAYER->Tilemap;
  if (!grid.Contains(cell.x, cell.z)) return false;  // beyond the spare row and column
  if (v && DataManager::GetNeighboursOfTypeFor(cell, CellType::Road).empty()) return false;
  return grid(cell.x, cell.z).cellType == CellType::Empty;
}

// An empty array counts as true.
bool ConstructionManager::IsTrue(const Array2D<bool>& arr) {
  for (bool b : arr.items())
    if (!b) return false;
  return true;
}

// Without the road condition the result simply says which cells are empty. With it, the first pass
// marks cells that are both empty and beside a road, and only lines marked throughout are tried.
// For a 2 by 2 footprint with a road along its j = 0 side, row 0 qualifies; the second pass then
// asks for a road on row 0 only and for emptiness elsewhere.
Array2D<bool> ConstructionManager::isFitting(bool checkRoadConnection, const Footprint& positions,
                                             int xLength, int zLength) const {
  Array2D<bool> a(xLength, zLength);
  for (int i = 0; i < xLength; ++i)
    for (int j = 0; j < zLength; ++j) a(i, j) = CheckPoint(positions(i, j), checkRoadConnection);
  if (!checkRoadConnection) return a;

  std::vector<int> rowCandidates, columnCandidates;
  for (int k = 0; k < zLength; ++k) {
    bool all = true;
    for (int i = 0; i < xLength; ++i) all = all && a(i, k);
    if (all) rowCandidates.push_back(k);
  }
  for (int k = 0; k < xLength; ++k) {
    bool all = true;
    for (int j = 0; j < zLength; ++j) all = all && a(k, j);
    if (all) columnCandidates.push_back(k);
  }

  // Starts all false, so having no candidate line means no fit. If every candidate fails, the last
  // attempt is returned, with at least one false cell in it.
  Array2D<bool> r(xLength, zLength, false);
  auto tryLine = [&](auto roadOnCell) {
    r = Array2D<bool>(xLength, zLength);
    for (int i = 0; i < xLength; ++i)
      for (int j = 0; j < zLength; ++j) r(i, j) = CheckPoint(positions(i, j), roadOnCell(i, j));
    return IsTrue(r);
  };
  for (int k : rowCandidates)
    if (tryLine([k](int, int j) { return j == k; })) return r;
  for (int k : columnCandidates)
    if (tryLine([k](int i, int) { return i == k; })) return r;
  return r;
}

}  // namespace game
