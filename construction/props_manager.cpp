// Terrain props: the scatter of a new city and the debris a fire leaves.
#include "construction/props_manager.h"

#include <cassert>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"

namespace game {

// Enters the prop into the grid but not into PropsList; the callers here add that record. The
// previous tile is overwritten without destroying its object, so the cell must already be free.
// Height and yaw come from the template.
engine::SceneObject& PropsManager::PlaceProp(int kind, GridPos cell) {
  assert(kind >= 0 && kind < int(PropTypes.size()));
  const engine::ObjectTemplate& t = *PropTypes[kind].Prefab;
  engine::SceneObject& o = engine().scene().Instantiate(
      t, {float(cell.x * DataManager::GridSize), t.position.y, float(cell.z * DataManager::GridSize)},
      t.euler.y);
  DataManager::PLAYER->Tilemap(cell.x, cell.z) = Tile(o.handle(), CellType::Props);
  return o;
}

void PropsManager::CreateProps() {
  const auto clockSeed = static_cast<unsigned long long>(
      engine().clock().Now().time_since_epoch().count());
  // One generator serves all kinds in turn, so with a fixed seed a change to one kind's amount
  // also moves the kinds after it.
  engine::Random random(seeded ? seed : clockSeed);
  Player& city = *DataManager::PLAYER;
  city.PropsList.clear();
  for (int kind = 0; kind < int(PropTypes.size()); ++kind)
    for (int attempt = 0; attempt < PropTypes[kind].Ammount; ++attempt) {
      const int x = random.Range(0, DataManager::MapSizeX);
      const int z = random.Range(0, DataManager::MapSizeY);
      // The amount is therefore an upper limit: 100 attempts of which 20 hit occupied cells leave
      // 80 props.
      if (city.Tilemap(x, z).cellType != CellType::Empty) continue;  // no retry
      PlaceProp(kind, {x, z});
      city.PropsList.push_back({x, z, kind});
    }
}

void PropsManager::CreateDebris(GridPos cell) {
  PlaceProp(kDebrisProp, cell);
  DataManager::PLAYER->PropsList.push_back({cell.x, cell.z, kDebrisProp});
}

}  // namespace game
