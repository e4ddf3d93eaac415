// The traffic town.
#include "scenes/traffic_town.h"

#include "construction/construction_manager.h"

namespace game {

namespace {

// Describes a fixed town as lists of cells and orders it from a ConstructionManager. Line expands
// each straight run of road into cells, MakeTown gathers the runs, spurs and building anchors, and
// OrderTrafficTown starts the roads first, then houses and offices.
void Line(std::vector<GridPos>& out, GridPos a, GridPos b) {
  const int dx = b.x > a.x ? 1 : b.x < a.x ? -1 : 0, dz = b.z > a.z ? 1 : b.z < a.z ? -1 : 0;
  // Both ends are included. The run must be straight or exactly diagonal, or p would step past b
  // and the loop would not end.
  for (GridPos p = a;; p = {p.x + dx, p.z + dz}) {
    out.push_back(p);
    if (p == b) break;
  }
}

TrafficTownPlan MakeTown() {
  TrafficTownPlan t;
  Line(t.roads, {6, 6}, {14, 6});
  // Starts one cell past the corner {14, 6}, which the first side already laid; the other ring
  // sides do the same.
  Line(t.roads, {14, 7}, {14, 14});
  Line(t.roads, {13, 14}, {6, 14});
  Line(t.roads, {6, 13}, {6, 7});
  Line(t.roads, {10, 7}, {10, 13});
  Line(t.roads, {7, 10}, {13, 10});
  for (GridPos p : {GridPos{8, 5}, {8, 15}, {5, 8}, {15, 8}, {11, 5}, {11, 4}})
    t.roads.push_back(p);
  // Houses in the south-west and north-east blocks, offices in the other two, each beside
  // a road at its anchor cell.
  t.houses = {{7, 7},   {9, 7},   {7, 9},   {9, 9},   {8, 7},
              {11, 11}, {13, 11}, {11, 13}, {13, 13}, {12, 13}};
  t.offices = {{11, 7}, {13, 7}, {11, 9}, {13, 9}, {12, 7},
               {7, 11}, {9, 11}, {7, 13}, {9, 13}, {8, 13}};
  return t;
}

}  // namespace

const TrafficTownPlan& TrafficTown() {
  // Made on the first call and shared by later ones.
  static const TrafficTownPlan town = MakeTown();
  return town;
}

void OrderTrafficTown(ConstructionManager& cm) {
  const TrafficTownPlan& t = TrafficTown();
  // Positions are twice the cell numbers: cell {14, 6} is ordered at {28, 12}.
  for (GridPos p : t.roads) cm.StartConstruction(true, {p.x * 2, p.z * 2}, 0, 0, 0, nullptr);
  for (GridPos p : t.houses) cm.StartConstruction(false, {p.x * 2, p.z * 2}, 1, 0, 0, nullptr);
  for (GridPos p : t.offices) cm.StartConstruction(false, {p.x * 2, p.z * 2}, 2, 0, 0, nullptr);
}

}  // namespace game
