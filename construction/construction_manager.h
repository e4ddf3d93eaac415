// Turns confirmed placements into changes of the city: roads laid at once, buildings as
// construction sites with a wall-clock job, floors added on its own to full houses and to
// offices while citizens lack jobs; and takes things off the map again (demolition, fire,
// prop removal). Every change writes the save file.
#pragma once

#include <memory>

#include "city/array2d.h"
#include "city/footprint.h"
#include "city/grid_pos.h"
#include "city/structure.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace game {

class StructureManager;
class RoadFixer;
class AudioManager;
class PropsManager;
class DataManager;
struct Fire;

class ConstructionManager : public engine::Component {
 public:
  engine::Handle<StructureManager> structureManager;
  std::shared_ptr<const engine::ObjectTemplate> constructionPrefab;  // the site marker
  engine::Handle<RoadFixer> roadFixer;
  engine::Handle<AudioManager> A_M;
  float evT = 0;    // seconds toward the next house floor
  float ofisT = 0;  // seconds toward the next office floor
  engine::Handle<PropsManager> PM;
  engine::Handle<DataManager> dataManager;  // completes jobs through the site countdowns
  float ShakeTime = 0.4f;                   // seconds of the grow animation

  // Placement (world positions).
  bool CheckPoint(GridPos pos, bool v) const;
  Array2D<bool> isFitting(bool checkRoadConnection, const Footprint& positions, int xLength,
                          int zLength) const;
  static bool IsTrue(const Array2D<bool>& arr);

  // Orders (pos in world units; katEkle: the building that receives a floor, or null).
  void StartConstruction(bool isRoad, GridPos pos, int BinaTur, int BinaLevel, int Index,
                         const StructurePtr& katEkle);
  void BuildBuilding(GridPos pos, int Tur, int Level, int Index, int rotY,
                     const StructurePtr& katEkle);
  void KatEkle(const StructurePtr& str);
  bool isAvaliableForUpgrade(const Structure& st) const;
  void EvKatEkle();
  void OfisKatEkle();
  void Update() override;  // automatic floors
  engine::Routine ShakeObject(engine::ObjectHandle obj);

  // Removal.
  void DestroyStructure(const StructurePtr& str);
  // Takes a road or building off the map as demolition does (cells, road neighbours re-tiled,
  // what it gave, its pending job), without refund or save; false when it is already gone.
  bool RemoveStructure(const StructurePtr& str);
  void BurnStructure(const Fire& fire);
  void DestroyProp(GridPos cell);

  // Replaces the piece on road cell pos (cells) by a new one turned to yaw rot.
  void ModifyStructure(GridPos3 pos, const engine::ObjectTemplate& obj, float rot, int newIndex);

 private:
  void LayRoad(GridPos pos);
  void FloorUpgrade(ResourceType kind);
  // Takes a still-pending job (and its site) with a demolished or burnt building.
  void DropPendingJob(const Structure& s);
  void WithdrawContribution(const Structure& s);
};

}  // namespace game
