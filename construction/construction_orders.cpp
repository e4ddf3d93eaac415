// Orders: a road cell laid at once, a building as a construction site with a wall-clock job,
// a floor on an existing building; and the grow animation of new road pieces.
#include <chrono>

#include "audio/audio_manager.h"
#include "construction/construction_manager.h"
#include "construction/road_fixer.h"
#include "city/construction_timer.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {

constexpr int kOrderSound = 0;
constexpr double kFloorSeconds = 10;

// The system clock counts whole ticks, so fractional seconds need an explicit cast, which cuts off
// any part smaller than a tick.
TimePoint Later(TimePoint t, double seconds) {
  return t + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                 std::chrono::duration<double>(seconds));
}

}  // namespace

// A road ignores every argument after pos, and LayRoad writes the save file itself, hence the
// early return. With katEkle set, the order is for a floor on that building, and position, kind,
// level and index go unused. BuildBuilding and KatEkle do not save, so the save here covers both.
void ConstructionManager::StartConstruction(bool isRoad, GridPos pos, int BinaTur, int BinaLevel,
                                            int Index, const StructurePtr& katEkle) {
  if (A_M) A_M->PlayAudio(kOrderSound);
  if (isRoad) return LayRoad(pos);
  BuildBuilding(pos, BinaTur, BinaLevel, Index, StructureManager::GetRotation(pos), katEkle);
  DataManager::Save();
}

// Takes a world position and works in cells from c on. The tile and the record must be in place
// before the first FixRoadAtPosition, because the replacement destroys the object it finds in the
// tile and swaps the record it finds for the cell.
void ConstructionManager::LayRoad(GridPos pos) {
  Player& city = *DataManager::PLAYER;
  const engine::ObjectTemplate& piece = *structureManager->GetBuilding(0, 0, 0).prefab;
  engine::SceneObject& o = engine().scene().Instantiate(
      piece, {float(pos.x), 0, float(pos.z)}, piece.euler.y);
  const GridPos3 c{pos.x / DataManager::GridSize, 0, pos.z / DataManager::GridSize};
  city.Tilemap(c.x, c.z) = Tile(o.handle(), CellType::Road);
  city.Structures.push_back(std::make_shared<Structure>(std::vector<int>{c.x},
                                                        std::vector<int>{c.z}, o.yaw(),
                                                        ResourceType::Road, -1, 0, 0, false));
  roadFixer->FixRoadAtPosition(c);

  bool roadBeside = false;
  // A new road changes what its neighbours must show: a straight piece gaining a road at its side
  // becomes a three-way. Each neighbour's cell is worked out from the world position of its
  // object.
  for (const Tile& t : DataManager::GetNeighboursTypesFor(c)) {
    if (t.cellType != CellType::Road) continue;
    roadBeside = true;
    if (const engine::SceneObject* n = t.structure.get()) {
      const engine::Vec3 p = n->position();
      roadFixer->FixRoadAtPosition(
          {int(p.x / DataManager::GridSize), 0, int(p.z / DataManager::GridSize)});
    }
  }
  // With no road beside it the cell was not re-tiled, so o is still the object on the cell and has
  // to be animated here. A re-tiled cell holds a different object, whose animation ModifyStructure
  // has already started.
  if (!roadBeside) engine().routines().Start(ShakeObject(o.handle()), object().handle());
  DataManager::Save();
}

void ConstructionManager::BuildBuilding(GridPos pos, int Tur, int Level, int Index, int rotY,
                                        const StructurePtr& katEkle) {
  if (katEkle) return KatEkle(katEkle);
  Player& city = *DataManager::PLAYER;
  engine::SceneObject& site = engine().scene().Instantiate(*constructionPrefab);
  const structure& variant = structureManager->GetBuilding(Tur, Level, Index);
  const GridPos anchor{pos.x / DataManager::GridSize, pos.z / DataManager::GridSize};
  // The anchor goes in first and the loop skips it, so it is not listed twice: a 2 by 2 footprint
  // that includes pos gives four entries, the ordered cell leading.
  std::vector<int> xs{anchor.x}, zs{anchor.z};
  const Footprint footprint = getSquares(variant, pos.x, pos.z);
  for (const GridPos& p : footprint.items()) {
    const GridPos cell{p.x / DataManager::GridSize, p.z / DataManager::GridSize};
    if (!(p == pos)) {
      xs.push_back(cell.x);
      zs.push_back(cell.z);
    }
    // The cells are taken as soon as the order is given, so CheckPoint refuses them while the site
    // is still at work. All of them hold the handle of the one site object.
    city.Tilemap(cell.x, cell.z) = Tile(site.handle(), CellType::Structure);
  }
  city.Structures.push_back(std::make_shared<Structure>(
      xs, zs, float(rotY), structureManager->StructureClasses[Tur].type, variant.ResourceAmmount,
      Level, Index, true));
  const double length = structureManager->GetLevel(Tur, Level).LengthSeconds;
  // One reading of the time serves both ends, and the same pair goes to the saved job and to the
  // countdown, so the two cannot disagree.
  const TimePoint now = DataManager::CurrentTime, end = Later(now, length);
  city.Constructions.emplace_back(anchor.x, anchor.z, Tur, Level, Index, now, end);
  StartCountdown(site, now, end, dataManager, variant.prefab);
  site.SetPosition({float(pos.x), 0, float(pos.z)});
  // The site itself stands unturned; the building's rotation is kept in its record as rotY.
  site.SetYaw(0);
}

// Adds a job for a building that already stands, keyed by its anchor cell. The grid and the list
// of structures stay as they are, so the building keeps its cells and its object while the floor
// is pending.
void ConstructionManager::KatEkle(const StructurePtr& str) {
  Player& city = *DataManager::PLAYER;
  engine::SceneObject& site = engine().scene().Instantiate(*constructionPrefab);
  const TimePoint now = DataManager::CurrentTime, end = Later(now, kFloorSeconds);
  city.Constructions.emplace_back(str->anchorX(), str->anchorZ(), str->Tur, str->Level,
                                  str->Index, now, end, str->y_rotation);
  str->katYukseltme = true;
  StartCountdown(site, now, end, dataManager,
                 structureManager->KatPrefab(str->Tur, str->Level, str->Index));
  // If the anchor tile has no live object, x and z stay those the site was created with. The
  // height is the floor count taken as world units, so KatSayisi 2 puts the site at y = 2.
  engine::Vec3 at = site.position();
  if (const engine::SceneObject* b = city.Tilemap(str->anchorX(), str->anchorZ()).structure.get())
    at = b->position();
  site.SetPosition({at.x, float(str->KatSayisi), at.z});
}

// Grows the object from near zero to its own scale over ShakeTime seconds. The handle is tested
// again after every wait, since a re-tile may destroy the piece in mid-growth.
engine::Routine ConstructionManager::ShakeObject(engine::ObjectHandle obj) {
  if (!obj) co_return;
  const engine::Vec3 s = obj->localScale();
  float counter = 0;
  while (counter < ShakeTime) {
    counter += engine().time().deltaTime;
    if (obj) obj->SetLocalScale(s * (counter / ShakeTime));
    co_await engine::NextFrame{};
  }
  // The last step usually overshoots: with ShakeTime 1 and frames of 0.4 s the factors are 0.4,
  // 0.8 and 1.2, so the exact scale is put back here.
  if (obj) obj->SetLocalScale(s);
}

}  // namespace game
