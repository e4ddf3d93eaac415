// What must hold of a city at any moment between frames.
#include "stress/city_invariants.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "city/data_manager.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"
#include "traffic/ai_director.h"
#include "traffic/car_ai.h"

namespace stress {

using game::CellType;
using game::Player;
using game::ResourceType;
using game::Structure;

namespace {

std::string Where(const Structure& s) {
  return fmt::format("kind {} level {} at ({}, {})", s.Tur, s.Level, s.anchorX(), s.anchorZ());
}

// Compares in both directions. The records are first laid out on an empty map of the grid, with
// each cell checked against its tile on the way, and then the tiles are swept for anything the map
// does not account for.
void CheckTiles(const Player& city, std::vector<std::string>& out) {
  const game::TileGrid& grid = city.Tilemap;
  // What the records say each cell holds: 0 nothing, else the cell type.
  std::vector<int> claimed(std::size_t(grid.sizeX() * grid.sizeZ()), 0);
  // Cells lie column by column: with a sizeZ of 10, cell (2, 3) is entry 2 * 10 + 3 = 23. Nothing
  // here checks the range, so a record's cell must pass grid.Contains first, or it would land in
  // another cell's entry or outside the vector.
  auto slot = [&](int x, int z) -> int& { return claimed[std::size_t(x * grid.sizeZ() + z)]; };
  for (const game::StructurePtr& s : city.Structures) {
    // The loop below reads both lists with one index, so unequal lengths would run past the
    // shorter one. A record skipped here claims no cells, and its tiles are therefore reported
    // again by the final sweep.
    if (s->xPositions.size() != s->zPositions.size() || s->xPositions.empty()) {
      out.push_back(fmt::format("{}: cell lists of unequal length or empty", Where(*s)));
      continue;
    }
    const CellType want = s->Tur == 0 ? CellType::Road : CellType::Structure;
    // The object on the anchor's tile is the reference for the whole footprint. With the anchor
    // off the grid the reference is an empty handle, so the cells that do hold a live object are
    // reported as well.
    const engine::ObjectHandle object =
        grid.Contains(s->anchorX(), s->anchorZ()) ? grid(s->anchorX(), s->anchorZ()).structure
                                                  : engine::ObjectHandle{};
    for (std::size_t i = 0; i < s->xPositions.size(); ++i) {
      const int x = s->xPositions[i], z = s->zPositions[i];
      if (!grid.Contains(x, z)) {
        out.push_back(fmt::format("{}: cell ({}, {}) is off the grid", Where(*s), x, z));
        continue;
      }
      // A double claim is reported against the later record, whose type then replaces the earlier
      // one. The sweep at the end asks only whether an entry is nonzero.
      if (slot(x, z) != 0)
        out.push_back(fmt::format("{}: cell ({}, {}) is claimed twice", Where(*s), x, z));
      slot(x, z) = int(want);
      const game::Tile& t = grid(x, z);
      if (t.cellType != want)
        out.push_back(fmt::format("{}: tile ({}, {}) is of type {}, not {}", Where(*s), x, z,
                                  int(t.cellType), int(want)));
      // An object that is gone is reported once; the else keeps the same cell from also being
      // reported as differing from the anchor.
      if (!t.structure.get())
        out.push_back(fmt::format("{}: tile ({}, {}) holds no object", Where(*s), x, z));
      else if (t.structure != object)
        out.push_back(fmt::format("{}: tile ({}, {}) holds another object than its anchor",
                                  Where(*s), x, z));
    }
  }
  // Props come after the structures, so a prop on a building's or road's cell finds the entry
  // taken, as does a second prop on the same cell.
  for (const game::Props& p : city.PropsList) {
    if (!grid.Contains(p.x, p.z)) {
      out.push_back(fmt::format("prop {} at ({}, {}) is off the grid", p.index, p.x, p.z));
      continue;
    }
    if (slot(p.x, p.z) != 0)
      out.push_back(fmt::format("prop {} at ({}, {}) shares its cell", p.index, p.x, p.z));
    slot(p.x, p.z) = int(CellType::Props);
    if (grid(p.x, p.z).cellType != CellType::Props)
      out.push_back(fmt::format("prop {} at ({}, {}): tile of type {}", p.index, p.x, p.z,
                                int(grid(p.x, p.z).cellType)));
  }
  // The reverse direction: a tile left filled after its record was removed shows up only here,
  // since the loops above visit just the cells that records name.
  for (int x = 0; x < grid.sizeX(); ++x)
    for (int z = 0; z < grid.sizeZ(); ++z)
      if (grid(x, z).cellType != CellType::Empty && slot(x, z) == 0)
        out.push_back(fmt::format("tile ({}, {}) is of type {} but no record holds it", x, z,
                                  int(grid(x, z).cellType)));
}

// Jobs and structures are matched by anchor cell alone. Each pending structure counts the jobs at
// its anchor, and `used` remembers which jobs were matched, so that orphans can be found
// afterwards.
void CheckJobs(const Player& city, std::vector<std::string>& out) {
  std::vector<int> used(city.Constructions.size(), 0);
  for (const game::StructurePtr& s : city.Structures) {
    // A structure with neither flag set matches no job. A job left behind at its anchor keeps a
    // count of 0 and is reported by the last loop.
    if (!s->construction && !s->katYukseltme) continue;
    int jobs = 0;
    for (std::size_t i = 0; i < city.Constructions.size(); ++i) {
      const game::Construction& c = city.Constructions[i];
      if (c.xPosition != s->anchorX() || c.zPosition != s->anchorZ()) continue;
      ++jobs;
      ++used[i];
      // The flag katYukseltme decides which sort of job is expected: set, it must be a floor;
      // clear, with only `construction` set, it must be a new building.
      if (c.isFloor() != s->katYukseltme)
        out.push_back(fmt::format("{}: its job is a {}", Where(*s),
                                  c.isFloor() ? "floor" : "new building"));
    }
    // Catches both a missing job (0) and a duplicated one (2 or more); the loop below looks only
    // for jobs that nobody matched.
    if (jobs != 1)
      out.push_back(fmt::format("{}: pending with {} jobs, not one", Where(*s), jobs));
  }
  for (std::size_t i = 0; i < used.size(); ++i)
    if (used[i] == 0)
      out.push_back(fmt::format("job kind {} at ({}, {}) belongs to no pending structure",
                                city.Constructions[i].Tur, city.Constructions[i].xPosition,
                                city.Constructions[i].zPosition));
}

void CheckTotals(const Player& city, std::vector<std::string>& out) {
  std::array<long, 5> sums{};  // by kind 1..4
  // A building with resourceAmmount 20 and KatSayisi 2 gives 20 * 3 = 60. One under construction
  // gives nothing yet, but one with only katYukseltme set still counts, at its present KatSayisi.
  for (const game::StructurePtr& s : city.Structures)
    if (!s->construction && s->Tur >= 1 && s->Tur <= 4)
      sums[std::size_t(s->Tur)] += long(s->resourceAmmount) * (s->KatSayisi + 1);
  // The order is fixed by the kinds: entry k - 1 is compared with the sum of kind k, so Capacity
  // belongs to kind 1 and Water to kind 4. Swapping entries would compare unrelated figures.
  const std::array<std::pair<const char*, long>, 4> totals{{{"Capacity", city.Capacity},
                                                            {"Office", city.Office},
                                                            {"Power", city.Power},
                                                            {"Water", city.Water}}};
  for (std::size_t k = 1; k <= 4; ++k)
    if (totals[k - 1].second != sums[k])
      out.push_back(fmt::format("{} is {} but the finished buildings give {}",
                                totals[k - 1].first, totals[k - 1].second, sums[k]));
}

void CheckFires(const Player& city, std::vector<std::string>& out) {
  for (const game::Fire& f : game::EventManager::Fires) {
    // The fires are kept outside the city record, so each is looked up among its structures. The
    // search is for the fire's own structure pointer, not for a cell, so another building on the
    // same spot does not count.
    const bool exists =
        f.str && std::find(city.Structures.begin(), city.Structures.end(), f.str) !=
                     city.Structures.end();
    if (!exists)
      out.push_back(fmt::format("a fire ({:.1f} s) burns a building that is not in the city{}",
                                f.t, f.str ? ": " + Where(*f.str) : ""));
  }
}

// Objects already marked for destruction can still hang under the parent and are left out. With
// `cars` set, children without a CarAI are skipped too. A parent that no longer exists counts as
// 0.
int LiveChildren(const engine::ObjectHandle& parent, bool cars) {
  int n = 0;
  if (const engine::SceneObject* p = parent.get())
    for (const engine::SceneObject* c : p->children())
      if (!c->destroying() && (!cars || c->GetComponent<game::CarAI>())) ++n;
  return n;
}

void CheckTraffic(const game::CityWorld& world, std::vector<std::string>& out) {
  const game::AiDirector* ai = world.aiDirector.get();
  // Without a director there are no parents to count under, so the counters go unchecked.
  if (!ai) return;
  const int walkers = LiveChildren(ai->PedestrianParent, false);
  const int cars = LiveChildren(ai->CarParent, true);
  if (game::AiDirector::SpawnedAI != walkers)
    out.push_back(fmt::format("SpawnedAI is {} but {} walkers are alive",
                              game::AiDirector::SpawnedAI, walkers));
  if (game::AiDirector::SpawnedCar != cars)
    out.push_back(fmt::format("SpawnedCar is {} but {} cars are alive",
                              game::AiDirector::SpawnedCar, cars));
}

}  // namespace

std::vector<std::string> CheckCityRecord(const Player& city) {
  std::vector<std::string> out;
  CheckTiles(city, out);
  CheckJobs(city, out);
  CheckTotals(city, out);
  return out;
}

std::vector<std::string> CheckRunningCity(const game::CityWorld& world) {
  // A missing city is returned as a problem, because callers take an empty list to mean that all
  // is well.
  if (!game::DataManager::PLAYER) return {"no city is running"};
  std::vector<std::string> out = CheckCityRecord(*game::DataManager::PLAYER);
  CheckFires(*game::DataManager::PLAYER, out);
  CheckTraffic(world, out);
  return out;
}

}  // namespace stress
