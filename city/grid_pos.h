// Integer positions: (x, z) pairs in cells or world units (each use says which), and the
// (x, y, z) triple of map cells with y = 0.
#pragma once

namespace game {

struct GridPos {
  int x = 0, z = 0;
  bool operator==(const GridPos&) const = default;
};

struct GridPos3 {
  int x = 0, y = 0, z = 0;
  bool operator==(const GridPos3&) const = default;
};

}  // namespace game
