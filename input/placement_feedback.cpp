// The fit of the selected building at the placement cursor, shown with markers and arrows.
#include <fmt/format.h>

#include "construction/construction_manager.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"
#include "content/tint.h"

namespace game {

namespace {

const engine::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

void SetTint(engine::SceneObject& o, const engine::Color& c) {
  if (auto* tint = o.GetComponentInChildren<content::Tint>()) tint->SetColor(c);
}

}  // namespace

void InputManager::Start() { ResetPlacementCache(); }

void InputManager::ResetPlacementCache() {
  lastCheckedPosition = {-1, -1, -1};
  lastStatus = false;
}

bool InputManager::IsTrue(const Array2D<bool>& arr) { return ConstructionManager::IsTrue(arr); }

bool InputManager::checkAvaliable() {
  const engine::Vec3 cursor = object().position();
  if (cursor == lastCheckedPosition) return lastStatus;
  lastCheckedPosition = cursor;
  const structure& variant = structureManager->GetBuilding(Tur, Level, Index);
  const Footprint footprint = getSquares(variant, int(cursor.x), int(cursor.z));
  if (engine::SceneObject* preview = PlaceObject.get()) {
    const engine::Vec2 c = OrtalamaAl(footprint);
    preview->SetPosition({c.x, 0, c.y});
  }
  const auto fit =
      constructionManager->isFitting(structureManager->StructureClasses[Tur].requireRoadConnection,
                                     footprint, variant.Xsize, variant.Zsize);
  const bool ok = IsTrue(fit);
  SetGrids(fit);
  for (const auto& arrow : arrows)
    if (engine::SceneObject* a = arrow.get()) SetTint(*a, ok ? kGreen : kRed);
  lastStatus = ok;
  return ok;
}

void InputManager::SetGrids(const Footprint& positions) {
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
  for (int i = 0; i < Grids.rows() && i < status.rows(); ++i)
    for (int j = 0; j < Grids.columns() && j < status.columns(); ++j)
      if (engine::SceneObject* m = Grids(i, j).get()) {
        engine::Color c = status(i, j) ? kGreen : kRed;
        c.a = alfa / 255.f;
        SetTint(*m, c);
      }
}

}  // namespace game
