// Build mode: choosing what to place, confirming or cancelling it, paying for prop removal.
#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "construction/construction_manager.h"
#include "construction/props_manager.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "content/layers.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game {

namespace {
constexpr int kDestroyMode = -10;
constexpr int kPropPanelSound = 3;
constexpr int kRefusalSound = 6;
const engine::Vec3 kParked{-100, -100, -100};
}  // namespace

void InputManager::SetIndex(int BinaTur, int BinaLevel) {
  if (BinaTur == kDestroyMode) {
    Tur = kDestroyMode;
    return;
  }
  const int price = structureManager->GetLevel(BinaTur, BinaLevel).cost;
  if (DataManager::PLAYER->Money < price) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  Tur = BinaTur;
  Level = BinaLevel;
  Index = BinaTur == 0 ? 0 : structureManager->GetBuilding(BinaTur, BinaLevel);
  const structure& variant = structureManager->GetBuilding(Tur, Level, Index);
  engine().scene().Destroy(PlaceObject);
  engine::SceneObject& preview =
      engine().scene().Instantiate(*variant.prefab, object().position(), 0, &object());
  preview.layer = content::kRoadLayer;
  PlaceObject = preview.handle();
  SetGrids(getSquares(variant, int(object().position().x), int(object().position().z)));
  ResetPlacementCache();
  checkAvaliable();
}

void InputManager::MoveCursor(const engine::Vec3& world) {
  object().SetPosition(world);
  if (!placing()) return;
  const bool ok = checkAvaliable();
  if (engine::SceneObject* preview = PlaceObject.get()) {
    const engine::Vec3 p = preview->position();
    preview->SetPosition({p.x, ok ? 0.f : 2.f, p.z});
    if (Tur != 0)
      preview->SetYaw(float(StructureManager::GetRotation(getSquares(
          structureManager->GetBuilding(Tur, Level, Index), int(world.x), int(world.z)))));
  }
}

void InputManager::BuildClick() {
  if (!placing()) return;
  const int price = structureManager->GetLevel(Tur, Level).cost;
  Player& city = *DataManager::PLAYER;
  if (!lastStatus || city.Money < price) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  city.Money -= price;
  const engine::Vec3 cursor = object().position();
  const GridPos pos{int(cursor.x), int(cursor.z)};
  constructionManager->StartConstruction(Tur == 0, pos, Tur, Level, Index, nullptr);
  if (Tur != 0) return CancelBuildClick();

  // Roads: move on one cell, away from the road beside the one just laid.
  const GridPos cell{pos.x / DataManager::GridSize, pos.z / DataManager::GridSize};
  engine::Vec3 next = cursor;
  const auto roads = DataManager::GetNeighboursOfTypeFor(cell, CellType::Road);
  if (!roads.empty() && roads.front().structure)
    next = cursor + (cursor - roads.front().structure->position());
  else
    next.x += cell.x + 1 < DataManager::MapSizeX ? DataManager::GridSize : -DataManager::GridSize;
  next.x = std::max(next.x, 0.f);
  next.z = std::max(next.z, 0.f);
  MoveCursor(next);
}

void InputManager::CancelBuildClick() {
  engine().scene().Destroy(PlaceObject);
  PlaceObject = {};
  ResetPlacementCache();
  object().SetPosition(kParked);
  Tur = Level = -1;
}

void InputManager::RemovePropClick(GridPos3 TouchedPos) {
  const Props* prop = DataManager::GetProp(TouchedPos);
  if (!prop || !propsManager) return;
  const int cost = propsManager->PropTypes.at(prop->index).CostOfRemoval;
  Player& city = *DataManager::PLAYER;
  if (city.Money < cost) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  if (A_M) A_M->PlayAudio(kPropPanelSound);
  city.Money -= cost;
  constructionManager->DestroyProp({TouchedPos.x, TouchedPos.z});
}

}  // namespace game
