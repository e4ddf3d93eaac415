// What a tap does: opens the prop panel on a prop, demolishes in destroy mode, opens the
// information panel (with the coverage circle of a service) or the budget panel on a
// building; anywhere else it closes them all.
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "construction/construction_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

namespace {

constexpr int kBank = 10;

bool IsService(int tur) { return tur >= 5 && tur <= 9; }

}  // namespace

void InputManager::Tap(const engine::Vec2& screenPoint) {
  auto closeEverything = [this] {
    ShowPropPanel(false);
    ShowBuildPanel(false);
    ShowBuildingInfoPanel(false);
    ShowInfoPanel(false);
  };
  engine::SceneObject* o = RaycastGround(screenPoint);
  if (!o) return closeEverything();
  const engine::Vec3 at = o->position();
  const GridPos3 c{int(at.x) / DataManager::GridSize, 0, int(at.z) / DataManager::GridSize};
  Player& city = *DataManager::PLAYER;
  // Decor beyond the map is pickable too; only the cell array's cells count.
  if (at.x < 0 || at.z < 0 || !city.Tilemap.Contains(c.x, c.z)) return closeEverything();
  const CellType type = city.Tilemap(c.x, c.z).cellType;
  if (type == CellType::Props) {
    TouchedPos = c;
    ShowPropPanel(true);
    return;
  }
  if (destroying() && (type == CellType::Road || type == CellType::Structure)) {
    if (const StructurePtr s = city.GetStructureFromPosition({c.x, c.z})) CM->DestroyStructure(s);
    return closeEverything();
  }
  if (type == CellType::Structure)
    if (const StructurePtr s = city.GetStructureFromPosition({c.x, c.z})) {
      const structure& variant = structureManager->GetBuilding(s->Tur, s->Level, s->Index);
      if (s->Tur == 1 || s->Tur == 2) {
        ShowInfoPanel(s, variant);
        ShowBuildingInfoPanel(false);
        return;
      }
      ShowInfoPanel(false);
      if (IsService(s->Tur)) {
        ShowBuildingInfoPanel(at, 4 * variant.ResourceAmmount);
        ShowInfoPanel(s, variant);
        return;
      }
      if (s->Tur == kBank) return ShowMoneyPanel(true);
    }
  closeEverything();
}

}  // namespace game
