// Replacing the piece on a road cell: new object, record moved to the end of the list.
#include <algorithm>

#include "construction/construction_manager.h"
#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

// Takes cells, where LayRoad takes world units. The cell type is left untouched, so the cell must
// already be marked as a road.
void ConstructionManager::ModifyStructure(GridPos3 pos, const engine::ObjectTemplate& obj,
                                          float rot, int newIndex) {
  Player& city = *DataManager::PLAYER;
  Tile& tile = city.Tilemap(pos.x, pos.z);
  engine().scene().Destroy(tile.structure);
  // If the cell has no record, a new one is simply added below. Otherwise the old one leaves the
  // list, and pointers to it held elsewhere no longer pass InCity.
  if (const StructurePtr old = city.GetStructureFromPosition({pos.x, pos.z})) {
    auto& all = city.Structures;
    all.erase(std::find(all.begin(), all.end(), old));
  }
  engine::SceneObject& o = engine().scene().Instantiate(
      obj, {float(pos.x * DataManager::GridSize), 0, float(pos.z * DataManager::GridSize)}, rot,
      &object());
  tile.structure = o.handle();
  engine().routines().Start(ShakeObject(o.handle()), object().handle());
  city.Structures.push_back(std::make_shared<Structure>(std::vector<int>{pos.x},
                                                        std::vector<int>{pos.z}, o.yaw(),
                                                        ResourceType::Road, -1, 0, newIndex,
                                                        false));
  // Every replaced piece saves: a road that re-tiles itself and two neighbours writes the file
  // three times before LayRoad saves once more.
  DataManager::Save();
}

}  // namespace game
