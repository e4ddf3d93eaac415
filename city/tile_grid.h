// The city's cell grid, indexed [x, z]: the map plus one spare row and column.
#pragma once

#include <cassert>
#include <vector>

#include "city/tile.h"

namespace game {

class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(int sizeX, int sizeZ) : sizeX_(sizeX), sizeZ_(sizeZ), tiles_(sizeX * sizeZ) {}

  int sizeX() const { return sizeX_; }
  int sizeZ() const { return sizeZ_; }
  bool Contains(int x, int z) const { return x >= 0 && z >= 0 && x < sizeX_ && z < sizeZ_; }

  Tile& operator()(int x, int z) {
    assert(Contains(x, z));
    return tiles_[x * sizeZ_ + z];
  }
  const Tile& operator()(int x, int z) const {
    assert(Contains(x, z));
    return tiles_[x * sizeZ_ + z];
  }

 private:
  int sizeX_ = 0, sizeZ_ = 0;
  std::vector<Tile> tiles_;
};

}  // namespace game
