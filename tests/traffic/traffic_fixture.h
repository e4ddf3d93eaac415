// A city with the real road pieces (their markers and crossings) and the real walkers, cars
// and service vehicles, for tests of the traffic on scripted road networks.
#pragma once

#include <vector>

#include "city/city_fixture.h"
#include "traffic/ai_director.h"

namespace game::testing {

class TrafficTest : public CityTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The city opened with no props, no traffic yet, and the given population.
  void StartTown(int population = 0);
  AiDirector& director() { return *world_.aiDirector; }
  // A finished house (kind 1) or office (kind 2) of level 0 anchored at the cell.
  StructurePtr Finished(int kind, int x, int z);
  // The world centre of a cell, in world units (cell x 2).
  static GridPos3 World(int x, int z) { return {x * 2, 0, z * 2}; }
  // The car route between road cells as the director plans it (empty: no route).
  std::vector<engine::Vec3> CarRoute(const std::vector<GridPos3>& cells);
  // Lays a road cell by cell along each run of cells, from a to b inclusive (same x or z).
  void RoadLine(int ax, int az, int bx, int bz);
  // Cars and walkers alive in the scene.
  int LiveCars() const;
  int LiveWalkers() const;
};

}  // namespace game::testing
