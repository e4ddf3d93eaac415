// Taking things off the map: demolition with a quarter refund, a building burnt down to
// debris, a paid-for prop cleared. Each frees the cells, withdraws what the structure gave
// and writes the save file.
#include <algorithm>

#include "audio/audio_manager.h"
#include "construction/construction_manager.h"
#include "construction/props_manager.h"
#include "construction/road_fixer.h"
#include "city/construction_timer.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"
#include "sim/resource_needs_panel.h"

namespace game {

namespace {

constexpr int kRemoveSound = 1;
constexpr int kCollapseSound = 5;

// Compares identity, not position. Re-tiling a road replaces its record, so a pointer kept from
// before no longer counts as part of the city even though a road still lies on that cell.
bool InCity(const Structure* s) {
  const auto& all = DataManager::PLAYER->Structures;
  return std::any_of(all.begin(), all.end(), [&](const StructurePtr& p) { return p.get() == s; });
}

// The structure must be in the list, because erasing the end iterator is undefined. Both callers
// test InCity first.
void RemoveFromCity(const Structure* s) {
  auto& all = DataManager::PLAYER->Structures;
  all.erase(std::find_if(all.begin(), all.end(), [&](const StructurePtr& p) { return p.get() == s; }));
}

}  // namespace

// Does nothing unless a new building or a floor is pending. Jobs hold no pointer to their
// structure here; they are matched by anchor cell, the same one both kinds of order store.
void ConstructionManager::DropPendingJob(const Structure& s) {
  if (!s.construction && !s.katYukseltme) return;
  auto& jobs = DataManager::PLAYER->Constructions;
  jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                            [&](const Construction& c) {
                              return c.xPosition == s.anchorX() && c.zPosition == s.anchorZ();
                            }),
             jobs.end());
  if (!s.katYukseltme) return;  // a new building's site stands on its cells and goes with them
  // A floor's site stands above the building, outside the grid: find it by its countdown.
  engine().scene().ForEachObject([&](engine::SceneObject& o) {
    if (!o.GetComponent<ConstructionTimer>()) return;
    const engine::Vec3 p = o.position();
    if (int(p.x / DataManager::GridSize) == s.anchorX() &&
        int(p.z / DataManager::GridSize) == s.anchorZ())
      engine().scene().Destroy(o);
  });
}

// Takes back the amount once for the building and once for each added floor: resourceAmmount 4
// with KatSayisi 2 withdraws 12. Ordering a floor leaves KatSayisi alone, so a floor still pending
// is not counted. Roads leave at the first test.
void ConstructionManager::WithdrawContribution(const Structure& s) {
  if (s.Tur <= 0 || s.construction) return;  // a pending new building has given nothing yet
  Player& city = *DataManager::PLAYER;
  city.ChangeResource(s.kind(), -(s.resourceAmmount * (s.KatSayisi + 1)));
  // Services occupy a run of kServiceCount kinds, and the subtraction turns the kind into an index
  // from zero.
  if (s.Tur >= kFirstServiceKind && s.Tur < kFirstServiceKind + kServiceCount)
    city.RemoveServiceFrom({s.anchorX(), s.anchorZ()}, s.Tur - kFirstServiceKind);
  else if (s.kind() == ResourceType::Bank)
    city.Bank = false;
}

// The refund depends on the level's cost alone; added floors do not raise it. RemoveStructure does
// not save, so the save comes after the refund and records both together.
void ConstructionManager::DestroyStructure(const StructurePtr& str) {
  if (!RemoveStructure(str)) return;  // already gone: no second refund
  DataManager::PLAYER->Money += structureManager->GetLevel(str->Tur, str->Level).cost / 4;
  DataManager::Save();
}

// Returns false, with nothing changed, for null or for a structure no longer in the city. The
// record leaves the list last, after the steps that still read its cells, flags and panel.
bool ConstructionManager::RemoveStructure(const StructurePtr& str) {
  if (!str || !InCity(str.get())) return false;
  Player& city = *DataManager::PLAYER;
  if (A_M) A_M->PlayAudio(kRemoveSound);
  if (str->needFireman) EventManager::RemoveFire(str.get());
  for (std::size_t i = 0; i < str->xPositions.size(); ++i) {
    Tile& t = city.Tilemap(str->xPositions[i], str->zPositions[i]);
    engine().scene().Destroy(t.structure);
    t = Tile();
  }
  // This has to follow the clearing of the cell, or the neighbours would still count the removed
  // road. A three-way beside it now becomes a straight or a corner; a neighbour left with no road
  // at all keeps its piece.
  if (str->Tur <= 0) {
    for (const Tile& t : DataManager::GetNeighboursTypesFor({str->anchorX(), 0, str->anchorZ()})) {
      if (t.cellType != CellType::Road || !t.structure) continue;
      const engine::Vec3 p = t.structure->position();
      roadFixer->FixRoadAtPosition(
          {int(p.x / DataManager::GridSize), 0, int(p.z / DataManager::GridSize)});
    }
  }
  WithdrawContribution(*str);
  DropPendingJob(*str);
  if (str->panel) engine().scene().Destroy(str->panel->object());
  RemoveFromCity(str.get());
  return true;
}

void ConstructionManager::BurnStructure(const Fire& fire) {
  // The copy keeps the record alive to the end of the function, even after the city's list lets go
  // of it.
  const StructurePtr s = fire.str;
  if (!s || !InCity(s.get())) return;
  Player& city = *DataManager::PLAYER;
  const GridPos anchor{s->anchorX(), s->anchorZ()};
  // The object must go before the loop resets the tiles, since the handle is lost with them.
  engine().scene().Destroy(city.Tilemap(anchor.x, anchor.z).structure);
  for (std::size_t i = 0; i < s->xPositions.size(); ++i)
    city.Tilemap(s->xPositions[i], s->zPositions[i]) = Tile();
  WithdrawContribution(*s);
  DropPendingJob(*s);
  if (s->panel) engine().scene().Destroy(s->panel->object());
  // Debris comes after the cells are emptied, otherwise the reset would wipe its tile. It covers
  // the anchor only, so the rest of a larger footprint is free to build on.
  if (PM) PM->CreateDebris(anchor);
  if (A_M) A_M->PlayAudioAt(kCollapseSound, {float(anchor.x), 0, float(anchor.z)});
  RemoveFromCity(s.get());
  DataManager::Save();
}

// Takes cell indices, not world units, and does not charge the removal cost.
void ConstructionManager::DestroyProp(GridPos cell) {
  Player& city = *DataManager::PLAYER;
  if (A_M) A_M->PlayAudio(kRemoveSound);
  Tile& t = city.Tilemap(cell.x, cell.z);
  engine().scene().Destroy(t.structure);
  t = Tile();
  auto& props = city.PropsList;
  auto it = std::find_if(props.begin(), props.end(),
                         [&](const Props& p) { return p.x == cell.x && p.z == cell.z; });
  // A prop absent from the list is no error: its object and tile are cleared all the same.
  if (it != props.end()) props.erase(it);
  DataManager::Save();
}

}  // namespace game
