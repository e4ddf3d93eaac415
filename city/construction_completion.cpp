// Completing construction jobs: the site makes way for the building or the floor, the totals
// grow and the simulation recalculates what the new building changes.
#include <algorithm>

#include "audio/audio_manager.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "content/building_kit.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"

namespace game {

namespace {

constexpr int kCompletionSound = 2;

// Removes the first record equal to `record` (jobs are values; the caller may hold a copy).
void RemoveRecord(const Construction& record) {
  auto& jobs = DataManager::PLAYER->Constructions;
  auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Construction& c) {
    return c.xPosition == record.xPosition && c.zPosition == record.zPosition &&
           c.yRotation == record.yRotation && c.Tur == record.Tur && c.Level == record.Level &&
           c.Index == record.Index && c.FinishDate == record.FinishDate &&
           c.StartDate == record.StartDate;
  });
  if (it != jobs.end()) jobs.erase(it);
}

}  // namespace

void DataManager::RecalculateAfterGrowth(const StructurePtr& s, int houseServices) {
  if (s->kind() == ResourceType::Office) {
    ResourceManager::CalculateUnemployment();
    for (int i = 0; i < 2; ++i) ResourceManager::CalculateService(s, i);
  } else if (s->kind() == ResourceType::Capacity) {
    ResourceManager::CalculateAll();
    for (int i = 0; i < houseServices; ++i) ResourceManager::CalculateService(s, i);
  }
}

void DataManager::FinishConstruction(GridPos cell, engine::ObjectHandle marker) {
  for (const Construction& c : PLAYER->Constructions) {
    if (c.xPosition != cell.x || c.zPosition != cell.z) continue;
    const Construction record = c;
    engine().scene().Destroy(marker);
    FinishConstruction(record);
    return;
  }
}

void DataManager::FinishConstruction(const Construction& job) {
  const Construction record = job;  // job may live in the list that this changes
  if (record.isFloor()) return FinishKatConstruction(record);
  Player& city = *PLAYER;
  Tile& anchorTile = city.Tilemap(record.xPosition, record.zPosition);
  engine().scene().Destroy(anchorTile.structure);

  auto pending = std::find_if(city.Structures.begin(), city.Structures.end(),
                              [&](const StructurePtr& s) {
                                return s->construction && s->anchorX() == record.xPosition &&
                                       s->anchorZ() == record.zPosition;
                              });
  if (pending == city.Structures.end()) {
    // The building was demolished while it was being built: nothing comes back.
    engine::log::Warn("Job at ({}, {}) has no pending building; dropped", record.xPosition,
                      record.zPosition);
    RemoveRecord(record);
    return;
  }
  const int yaw = (*pending)->y_rotation;
  const std::vector<int> xs = (*pending)->xPositions, zs = (*pending)->zPositions;
  city.Structures.erase(pending);

  const structure& variant = structureManager->GetBuilding(record.Tur, record.Level, record.Index);
  const ResourceType kind = structureManager->StructureClasses[record.Tur].type;
  city.ChangeResource(kind, variant.ResourceAmmount);

  const engine::Vec3 at =
      BuildingPosition(record.Tur, record.Level, record.Index, {record.xPosition, record.zPosition});
  engine::SceneObject& o = engine().scene().Instantiate(*variant.prefab, at, float(yaw));
  for (std::size_t i = 0; i < xs.size(); ++i)  // the anchor cell is entry 0
    city.Tilemap(xs[i], zs[i]) = Tile(o.handle(), CellType::Structure);

  auto built = std::make_shared<Structure>(xs, zs, float(yaw), kind, variant.ResourceAmmount,
                                           record.Level, record.Index, false, 0,
                                           MakeNeedsPanel(at, variant.height));
  city.Structures.push_back(built);

  const int k = static_cast<int>(kind);
  if (k >= kFirstServiceKind && k < kFirstServiceKind + kServiceCount) {
    city.ServiceList(k - kFirstServiceKind)->push_back(built);
    ResourceManager::CalculateService(record.xPosition, record.zPosition, k - kFirstServiceKind,
                                      built, aidirector.get());
  } else if (kind == ResourceType::Bank) {
    city.Bank = true;
  }
  if (kind == ResourceType::Power || kind == ResourceType::Water)
    ResourceManager::CalculateConsumptions();
  else
    RecalculateAfterGrowth(built, kServiceCount);
  RemoveRecord(record);
  if (A_M) A_M->PlayAudio(kCompletionSound);
}

void DataManager::FinishKatConstruction(const Construction& job) {
  const Construction record = job;
  Player& city = *PLAYER;
  const StructurePtr s = city.GetStructureFromPosition({record.xPosition, record.zPosition});
  if (!s || !s->katYukseltme) {
    // The building went while its floor was being built: the floor has nowhere to go.
    engine::log::Warn("Floor job at ({}, {}) has no building; dropped", record.xPosition,
                      record.zPosition);
    RemoveRecord(record);
    return;
  }
  const structure& variant = structureManager->GetBuilding(record.Tur, record.Level, record.Index);
  city.ChangeResource(structureManager->StructureClasses[record.Tur].type,
                      variant.ResourceAmmount);
  s->katYukseltme = false;
  s->KatSayisi += 1;

  if (engine::SceneObject* building = city.Tilemap(record.xPosition, record.zPosition).structure.get();
      building && variant.katPrefab) {
    // Over the footprint centre, where the restore puts floors too, so multi-cell buildings
    // keep their floors in one place across a restart.
    const engine::Vec3 at = building->position();
    engine().scene().Instantiate(*variant.katPrefab, {at.x, float(s->KatSayisi), at.z},
                                 float(s->y_rotation), building);
    content::ShowOnlyTopRoof(*building);
  }
  RecalculateAfterGrowth(s, 3);  // a house's new floor: fire, police and health
  RemoveRecord(record);
  if (A_M) A_M->PlayAudio(kCompletionSound);
}

}  // namespace game
