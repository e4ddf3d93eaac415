// Rebuilding the scene and the grid from a loaded city record.
#include "city/construction_timer.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "content/building_kit.h"
#include "construction/props_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_text.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_needs_panel.h"
#include "ui/ui_manager.h"

namespace game {

// Rebuilds the grid, scene objects, service lists and countdowns from the city record. Draw
// empties what it is about to refill, then sends each idle structure to DrawBuilding and each one
// with open work to DrawPendingJob, which either starts a countdown or completes the job on the
// spot. structureManager must be set beforehand, while uiManager and propsManager may be absent.
void DataManager::Draw() {
  Player& city = *PLAYER;
  if (uiManager) uiManager->SetVergi(city.TaxRate);
  for (int s = 0; s < 5; ++s) city.ServiceList(s)->clear();
  city.Tilemap = TileGrid(MapSizeX + 1, MapSizeY + 1);

  // Completing a new building erases its record and appends a replacement that is already drawn.
  // Walking the copy avoids drawing that one twice, and its shared pointers keep the erased record
  // alive while DrawPendingJob still uses it.
  const auto structures = city.Structures;  // completions below change the live list
  for (const StructurePtr& s : structures) {
    if (!s->construction && !s->katYukseltme)
      DrawBuilding(s, true);
    else
      DrawPendingJob(s);
  }
  for (const Props& p : city.PropsList)
    if (propsManager) propsManager->PlaceProp(p.index, {p.x, p.z});
}

engine::SceneObject& DataManager::DrawBuilding(const StructurePtr& building, bool addToServices) {
  Structure& s = *building;
  const structure& variant = structureManager->GetBuilding(s.Tur, s.Level, s.Index);
  const engine::Vec3 at = BuildingPosition(s.Tur, s.Level, s.Index, {s.anchorX(), s.anchorZ()});
  engine::SceneObject& o = engine().scene().Instantiate(*variant.prefab, at, float(s.y_rotation));
  const CellType type = s.Tur == 0 ? CellType::Road : CellType::Structure;
  for (std::size_t i = 0; i < s.xPositions.size(); ++i)
    PLAYER->Tilemap(s.xPositions[i], s.zPositions[i]) = Tile(o.handle(), type);
  // Floor i stands at height i as a child of the building: with KatSayisi 2 the floors are at 1
  // and 2.
  for (int i = 1; i <= s.KatSayisi && variant.katPrefab; ++i)
    engine().scene().Instantiate(*variant.katPrefab, {at.x, float(i), at.z}, float(s.y_rotation),
                                 &o);
  // Runs after the loop so that the added floors are already in place.
  content::ShowOnlyTopRoof(o);
  if (s.Tur != 0) {
    s.panel = MakeNeedsPanel(at, variant.height);
    // Kind 7 gives service list 2; kinds without a list, such as 1 (index -4), rely on the null
    // test.
    if (auto* list = PLAYER->ServiceList(s.Tur - kFirstServiceKind); list && addToServices)
      list->push_back(building);
  }
  return o;
}

void DataManager::DrawPendingJob(const StructurePtr& building) {
  Structure& s = *building;
  const GridPos3 anchor{s.anchorX(), 0, s.anchorZ()};
  Construction* found = GetConstruction(anchor);
  if (!found) {
    // Never written by the game; a job that ends now keeps the building from being lost.
    const TimePoint now = engine().clock().Now();
    PLAYER->Constructions.emplace_back(anchor.x, anchor.z, s.Tur, s.Level, s.Index, now, now,
                                       s.construction ? -1 : s.y_rotation);
    engine::log::Warn("Structure at ({}, {}) had no construction job; it finishes now",
                      anchor.x, anchor.z);
    // Taken after the append, which may move the vector's elements.
    found = &PLAYER->Constructions.back();
  }
  // A copy, because completing the job removes its entry from Constructions.
  const Construction record = *found;
  const std::optional<TimePoint> finishDate = engine::ParseDateTime(record.FinishDate);
  const std::optional<TimePoint> startDate = engine::ParseDateTime(record.StartDate);
  TimePoint finish, start;
  if (finishDate && startDate) {
    finish = *finishDate;
    start = *startDate;
  } else {
    // Written under a regional form the game does not know: as for a missing job, the
    // building is kept and its job ends now.
    finish = start = engine().clock().Now();
    engine::log::Warn("Job at ({}, {}): a date does not parse (\"{}\", \"{}\"); it finishes now",
                      anchor.x, anchor.z, record.StartDate, record.FinishDate);
  }

  // The building must stand before its floor job goes on: completion looks it up through the tile
  // and attaches the new floor to it.
  if (s.katYukseltme) DrawBuilding(building, false);
  if (finish > CurrentTime) {
    // A floor's marker sits where the floor will go: with two floors present, at height 3.
    const float h = record.yRotation == -1 ? 0.f : float(s.KatSayisi + 1);
    engine::SceneObject& marker = engine().scene().Instantiate(
        *ConstructionPrefab, {float(anchor.x * GridSize), h, float(anchor.z * GridSize)}, 0);
    StartCountdown(marker, start, finish, engine::Handle<DataManager>(object().handle(), this));
    // A new site's cells hold the marker, which completion finds through the anchor tile and
    // destroys. For a floor job they keep pointing at the building.
    if (record.yRotation == -1)
      for (std::size_t i = 0; i < s.xPositions.size(); ++i)
        PLAYER->Tilemap(s.xPositions[i], s.zPositions[i]) =
            Tile(marker.handle(), CellType::Structure);
  } else {
    FinishConstruction(record);
    s.katYukseltme = false;
  }
}

// Returns an empty handle when there is no panel prefab. The component is added if the prefab
// lacks it, so a returned panel is never null.
engine::Handle<ResourceNeedsPanel> DataManager::MakeNeedsPanel(const engine::Vec3& at,
                                                               int height) {
  const auto& prefab = structureManager->ResourcePanelPrefab;
  if (!prefab) return {};
  engine::SceneObject& o =
      engine().scene().Instantiate(*prefab, at + engine::Vec3(0, float(height * 2), 0), 0);
  auto* panel = o.GetComponent<ResourceNeedsPanel>();
  if (!panel) panel = &o.AddComponent<ResourceNeedsPanel>();
  return {o.handle(), panel};
}

}  // namespace game
