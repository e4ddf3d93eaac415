// A town for the traffic: a ring road with its four corners, a cross through it (a four-way
// and four three-ways), dead-end spurs off every side, one spur whose three-way stands beside
// another, and ten houses and ten offices in the blocks. One scenario for the traffic tests,
// the traffic benchmarks and the crossing demo.
#pragma once

#include <vector>

#include "city/grid_pos.h"

namespace game {

class ConstructionManager;

struct TrafficTownPlan {
  std::vector<GridPos> roads;            // cells, in the order they are laid
  std::vector<GridPos> houses, offices;  // anchor cells of 1 x 1 buildings (level 0, variant 0)
  int population = 200;                  // traffic for 20 walkers and 20 cars
};

const TrafficTownPlan& TrafficTown();
// Lays the roads and orders the buildings; they finish once their build time has passed.
void OrderTrafficTown(ConstructionManager& cm);

}  // namespace game
