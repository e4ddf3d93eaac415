// Read-only questions about the city grid: neighbours, records on a cell, houses and offices,
// and the road between two cells.
#include <cmath>

#include "city/data_manager.h"
#include "city/grid_search.h"
#include "engine/engine.h"
#include "engine/platform/random.h"

namespace game {

namespace {

// Answers questions about the current city by reading its tile grid and its record lists. Every
// query here except the path search, which is handed to GridSearch, reads PLAYER directly without
// testing it, so a city must exist before they are called. Tiles come back as copies, structures
// as shared pointers, and props and constructions as pointers into the city's own lists.
const Player& City() { return *DataManager::PLAYER; }

bool OnMapX(int x) { return x >= 0 && x < DataManager::MapSizeX; }
bool OnMapZ(int z) { return z >= 0 && z < DataManager::MapSizeY; }

// Structures still under construction are left out; the rest keep their order in the city's list.
std::vector<StructurePtr> FinishedOfKind(ResourceType kind) {
  std::vector<StructurePtr> out;
  for (const auto& s : City().Structures)
    if (s->kind() == kind && !s->construction) out.push_back(s);
  return out;
}

}  // namespace

std::array<Tile, 4> DataManager::GetNeighboursTypesFor(GridPos3 c) {
  // Only the changed coordinate is tested, so spare-row cells read their neighbours along it.
  const TileGrid& grid = City().Tilemap;
  auto at = [&](int x, int z) { return grid.Contains(x, z) ? grid(x, z) : Tile(); };
  // Sides off the map give a default Tile, so each direction keeps its slot. For a cell at x = 32
  // the side x + 1 = 33 is off the map, while z - 1 and z + 1 are still looked up at x = 32.
  return {OnMapX(c.x - 1) ? at(c.x - 1, c.z) : Tile(), OnMapZ(c.z + 1) ? at(c.x, c.z + 1) : Tile(),
          OnMapX(c.x + 1) ? at(c.x + 1, c.z) : Tile(), OnMapZ(c.z - 1) ? at(c.x, c.z - 1) : Tile()};
}

// Off-map sides take part as default tiles, so asking for a default tile's type counts them too.
std::vector<Tile> DataManager::GetNeighboursOfTypeFor(GridPos cell, CellType type) {
  std::vector<Tile> out;
  for (const Tile& t : GetNeighboursTypesFor({cell.x, 0, cell.z}))
    if (t.cellType == type) out.push_back(t);
  return out;
}

std::vector<GridPos3> DataManager::GetNeighbourRoadsVectorFor(engine::Vec3 position) {
  const int x = int(position.x), z = int(position.z);  // truncates toward zero
  std::vector<GridPos3> out;
  out.reserve(4);
  const TileGrid& grid = City().Tilemap;
  // Both coordinates are tested before the grid is read, so unlike GetNeighboursTypesFor this
  // skips the spare row and column. GetRoad takes the first entry, which makes this order its
  // preference.
  for (GridPos3 n : {GridPos3{x - 1, 0, z}, GridPos3{x, 0, z - 1}, GridPos3{x, 0, z + 1},
                     GridPos3{x + 1, 0, z}})
    if (OnMapX(n.x) && OnMapZ(n.z) && grid(n.x, n.z).cellType == CellType::Road)
      out.push_back(n);
  return out;
}

std::vector<GridPos3> DataManager::GetNeighboursTypesForFire(GridPos c) {
  std::vector<GridPos3> out;
  const TileGrid& grid = City().Tilemap;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) {
      if (dx == 0 && dz == 0) continue;
      const int x = c.x + dx, z = c.z + dz;
      // The upper bounds are inclusive to reach the spare row and column: from (31, 31) the cell
      // (32, 32) is still looked at.
      if (x < 0 || z < 0 || x > MapSizeX || z > MapSizeY) continue;
      if (grid(x, z).cellType == CellType::Structure) out.push_back({x, 0, z});
    }
  return out;
}

const Props* DataManager::GetProp(GridPos3 cell) {
  for (const Props& p : City().PropsList)
    if (p.x == cell.x && p.z == cell.z) return &p;
  return nullptr;
}

// The result can be changed although the method is const, because the record is static. It points
// into the list, so don't hold it while jobs are added or removed.
Construction* DataManager::GetConstruction(GridPos3 cell) const {
  for (Construction& c : PLAYER->Constructions)
    if (c.xPosition == cell.x && c.zPosition == cell.z) return &c;
  return nullptr;
}

std::vector<StructurePtr> DataManager::GetAllHouses() const {
  return FinishedOfKind(ResourceType::Capacity);
}

std::vector<StructurePtr> DataManager::GetAllOffices() const {
  return FinishedOfKind(ResourceType::Office);
}

StructurePtr DataManager::GetRandomHouse() const {
  auto all = GetAllHouses();
  // With no finished house there is no index to draw, so callers must handle null.
  if (all.empty()) return nullptr;
  return all[engine().random().Range(0, int(all.size()))];
}

StructurePtr DataManager::GetRandomOffice() const {
  auto all = GetAllOffices();
  if (all.empty()) return nullptr;
  return all[engine().random().Range(0, int(all.size()))];
}

GridPos3 DataManager::GetRoad(GridPos3 cell) const {
  auto roads = GetNeighbourRoadsVectorFor({float(cell.x), float(cell.y), float(cell.z)});
  // With roads at both x - 1 and x + 1, the one at x - 1 is returned.
  return roads.empty() ? GridPos3{-1, -1, -1} : roads.front();
}

std::vector<engine::Vec3> DataManager::GetPathBetween(GridPos3 start, GridPos3 end) const {
  return GridSearch::AStarSearch({float(start.x), float(start.y), float(start.z)},
                                 {float(end.x), float(end.y), float(end.z)});
}

}  // namespace game
