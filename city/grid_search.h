// A* over road cells between two map cells.
#pragma once

#include <vector>

#include "engine/math.h"

namespace game {

class GridSearch {
 public:
  // The path from end back to start (first element end, last start), each step between side
  // neighbours that are roads; empty when end cannot be reached. Among equal priorities the
  // position inserted first is expanded first; cells are never closed.
  static std::vector<engine::Vec3> AStarSearch(engine::Vec3 start, engine::Vec3 end);
  static float ManhattanDiscance(engine::Vec3 a, engine::Vec3 b);
};

}  // namespace game
