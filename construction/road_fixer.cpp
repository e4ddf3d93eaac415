// Road auto-tiling.
#include "construction/road_fixer.h"

#include "construction/construction_manager.h"
#include "city/data_manager.h"

namespace game {

// The number of road neighbours picks the piece and their sides pick the yaw. East and south, for
// example, make n = 2, fail the two straight tests and give a corner turned by 180 degrees.
std::optional<RoadChoice> ChooseRoadPiece(const std::array<bool, 4>& r) {
  enum { kWest, kNorth, kEast, kSouth };  // x - 1, z + 1, x + 1, z - 1
  const int n = r[kWest] + r[kNorth] + r[kEast] + r[kSouth];
  using P = RoadPiece;
  switch (n) {
    case 1:
      if (r[kNorth]) return RoadChoice{P::DeadEnd, 270};
      if (r[kEast]) return RoadChoice{P::DeadEnd, 0};
      if (r[kSouth]) return RoadChoice{P::DeadEnd, 90};
      // Only west is left here.
      return RoadChoice{P::DeadEnd, 180};
    case 2:
      if (r[kWest] && r[kEast]) return RoadChoice{P::Straight, 0};
      if (r[kNorth] && r[kSouth]) return RoadChoice{P::Straight, 90};
      if (r[kNorth] && r[kEast]) return RoadChoice{P::Corner, 90};
      if (r[kEast] && r[kSouth]) return RoadChoice{P::Corner, 180};
      if (r[kSouth] && r[kWest]) return RoadChoice{P::Corner, 270};
      return RoadChoice{P::Corner, 0};  // west and north
    case 3:
      // With three roads it is enough to find the side without one.
      if (!r[kWest]) return RoadChoice{P::ThreeWay, 0};
      if (!r[kNorth]) return RoadChoice{P::ThreeWay, 90};
      if (!r[kEast]) return RoadChoice{P::ThreeWay, 180};
      return RoadChoice{P::ThreeWay, 270};
    case 4: return RoadChoice{P::FourWay, 0};
    default: return std::nullopt;
  }
}

const RoadFixer::TemplatePtr& RoadFixer::Template(RoadPiece piece) const {
  switch (piece) {
    case RoadPiece::Straight: return roadStraight;
    case RoadPiece::DeadEnd: return deadEnd;
    case RoadPiece::Corner: return corner;
    case RoadPiece::ThreeWay: return threeWay;
    // Leaves the switch for the return below, so every path returns a template.
    case RoadPiece::FourWay: break;
  }
  return fourWay;
}

// Re-tiles this one cell; callers see to the neighbours. It does not check that p is a road, so
// that is up to the caller.
void RoadFixer::FixRoadAtPosition(GridPos3 p) {
  if (p == GridPos3{5, 0, 0}) return;
  const auto tiles = DataManager::GetNeighboursTypesFor(p);
  std::array<bool, 4> roadAt{};
  // Passed on by index, so the neighbours must arrive in the order ChooseRoadPiece expects: west,
  // north, east, south.
  for (int i = 0; i < 4; ++i) roadAt[i] = tiles[i].cellType == CellType::Road;
  const auto choice = ChooseRoadPiece(roadAt);
  if (!choice) return;
  // Runs even if the piece stays the same, so the object is made anew and grows again. The piece
  // number becomes the Index of the new record.
  CM->ModifyStructure(p, *Template(choice->piece), float(choice->yaw), int(choice->piece));
}

}  // namespace game
