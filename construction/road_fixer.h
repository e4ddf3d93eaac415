// Road auto-tiling: every road cell shows the piece (straight, dead end, corner, three-way,
// four-way) that its road neighbours call for, turned to face them.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "city/grid_pos.h"
#include "city/tile.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace game {

class ConstructionManager;

// The road pieces; the numbers are the variants of the road kind in the catalogue.
enum class RoadPiece { Straight = 0, DeadEnd = 1, Corner = 2, ThreeWay = 3, FourWay = 4 };

struct RoadChoice {
  RoadPiece piece;
  int yaw;  // degrees; 0 is the template's own orientation
};

// The piece for a cell whose neighbours x - 1, z + 1, x + 1, z - 1 are roads or not;
// nullopt when none is (the cell keeps its piece).
std::optional<RoadChoice> ChooseRoadPiece(const std::array<bool, 4>& roadAt);

class RoadFixer : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;
  TemplatePtr deadEnd, roadStraight, corner, threeWay, fourWay;
  engine::Handle<ConstructionManager> CM;

  // Re-tiles road cell p (cells). The first road of every city, (5, 0), is never re-tiled.
  void FixRoadAtPosition(GridPos3 p);
  const TemplatePtr& Template(RoadPiece piece) const;
};

}  // namespace game
