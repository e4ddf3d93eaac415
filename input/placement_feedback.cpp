// The fit of the selected building at the placement cursor, shown with markers and arrows.
#include <fmt/format.h>

#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "construction/construction_manager.h"
#include "content/tint.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

namespace {

// Decides whether the selected building fits at the cursor and colours the result. checkAvaliable
// compares the cursor and the cell types around it with the last check; on a difference it moves
// the preview, asks the construction manager for the fit of each cell, and tints markers and
// arrows. One SetGrids overload creates the markers for a footprint and the other only recolours
// them, so the first has to run before the second can show anything.
const engine::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

void SetTint(engine::SceneObject& o, const engine::Color& c) {
  if (auto* tint = o.GetComponentInChildren<content::Tint>()) tint->SetColor(c);
}

}  // namespace

// The cache compares the cursor and nearby cell types but not the selected building, so a new
// selection needs this reset to be checked for certain. The emptied list cannot match a real one:
// even a 1 by 1 building yields nine entries.
void InputManager::ResetPlacementCache() {
  lastCheckedPosition = {-1, -1, -1};
  lastStatus = false;
  lastCheckedCells_.clear();
}

bool InputManager::IsTrue(const Array2D<bool>& arr) { return ConstructionManager::IsTrue(arr); }

const structure& InputManager::selectedVariant() const {
  return structureManager->GetBuilding(Tur, Level, Index);
}

// Rounds down to a multiple of GridSize and stays in world units, not cell indices: with a
// GridSize of 4, a cursor at x 10 gives 8.
GridPos InputManager::AnchorAtCursor() const {
  const engine::Vec3 cursor = object().position();
  const int x = int(cursor.x), z = int(cursor.z);
  return {x - x % DataManager::GridSize, z - z % DataManager::GridSize};
}

// Covers the footprint plus a border of one cell, so a change beside the building, such as a new
// road, also renews the check. A 2 by 3 building gives 4 by 5, or 20 entries. Cells off the map
// count as -1, which keeps length and order the same for the comparison.
std::vector<int> InputManager::CellsAroundCursor() const {
  const engine::Vec3 cursor = object().position();
  const structure& variant = selectedVariant();
  const int x0 = int(cursor.x) / DataManager::GridSize, z0 = int(cursor.z) / DataManager::GridSize;
  std::vector<int> cells;
  cells.reserve(std::size_t((variant.Xsize + 2) * (variant.Zsize + 2)));
  const TileGrid& map = DataManager::PLAYER->Tilemap;
  for (int x = x0 - 1; x <= x0 + variant.Xsize; ++x)
    for (int z = z0 - 1; z <= z0 + variant.Zsize; ++z)
      cells.push_back(map.Contains(x, z) ? int(map(x, z).cellType) : -1);
  return cells;
}

bool InputManager::checkAvaliable() {
  const engine::Vec3 cursor = object().position();
  std::vector<int> cells = CellsAroundCursor();
  if (cursor == lastCheckedPosition && cells == lastCheckedCells_) return lastStatus;
  lastCheckedPosition = cursor;
  lastCheckedCells_ = std::move(cells);
  const structure& variant = selectedVariant();
  const Footprint footprint = getSquares(variant, int(cursor.x), int(cursor.z));
  if (engine::SceneObject* preview = PlaceObject.get()) {
    const GridPos anchor = AnchorAtCursor();
    const engine::Vec2 c = OrtalamaAl(getSquares(variant, anchor.x, anchor.z));
    preview->SetPosition({c.x, 0, c.y});
  }
  const auto fit =
      CM->isFitting(structureManager->StructureClasses[std::size_t(Tur)].requireRoadConnection,
                    footprint, variant.Xsize, variant.Zsize);
  const bool ok = IsTrue(fit);
  SetGrids(fit);
  for (const auto& arrow : arrows)
    if (engine::SceneObject* a = arrow.get()) SetTint(*a, ok ? kGreen : kRed);
  lastStatus = ok;
  return ok;
}

void InputManager::SetGrids(const Footprint& positions) {
  // The old markers go before the array is replaced, as it holds the handles needed to destroy
  // them.
  for (const auto& marker : Grids.items()) engine().scene().Destroy(marker);
  Grids = Array2D<engine::ObjectHandle>(positions.rows(), positions.columns());
  if (!grid) return;
  const engine::Vec3 cursor = object().position();
  for (int i = 0; i < positions.rows(); ++i)
    for (int j = 0; j < positions.columns(); ++j) {
      const GridPos p = positions(i, j);
      engine::SceneObject& m = engine().scene().Instantiate(
          *grid, {float(p.x), grid->position.y, float(p.z)}, 0, grids.get());
      m.name = fmt::format("{},{}", cursor.x - float(p.x), cursor.z - float(p.z));
      Grids(i, j) = m.handle();
    }
}

void InputManager::SetGrids(const Array2D<bool>& status) {
  // Stops at the smaller of the two arrays, so a fit result of another size than the marker array
  // cannot index past either.
  for (int i = 0; i < Grids.rows() && i < status.rows(); ++i)
    for (int j = 0; j < Grids.columns() && j < status.columns(); ++j)
      if (engine::SceneObject* m = Grids(i, j).get()) {
        engine::Color c = status(i, j) ? kGreen : kRed;
        c.a = alfa / 255.f;
        SetTint(*m, c);
      }
}

}  // namespace game
