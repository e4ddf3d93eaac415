// Finds a trip graph's vertex by position without scanning every key: keys are hashed by
// their ground position (x, z) quantised to half-unit cells, and a lookup visits its own
// cell and, only when it lies within a whisker of a cell edge, the cell across that edge, so
// it finds exactly what a scan in key order would.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace game {

class VertexIndex {
 public:
  // Forgets every key but keeps the storage for the next trip.
  void Clear();
  void Insert(engine::Vec3 position, int slot);
  // The lowest slot whose key lies less than 0.01 from the position (the vertices' own
  // equality), or -1.
  int Find(engine::Vec3 position) const;

 private:
  struct Cell {
    std::int32_t x = 0, z = 0;
    int head = -1;            // first entry of the cell's chain
    std::uint32_t stamp = 0;  // the cell is in use when it matches stamp_
  };
  struct Entry {
    engine::Vec3 position;
    int slot;
    int next;  // next entry in the same cell, or -1
  };
  const Cell* FindCell(std::int32_t x, std::int32_t z) const;
  Cell& CellFor(std::int32_t x, std::int32_t z);
  void Grow();
  void Link(int entry);
  void ScanCell(std::int32_t x, std::int32_t z, engine::Vec3 position, int& best) const;

  std::vector<Cell> cells_;  // open addressing, a power of two long
  int shift_ = 64;           // 64 - log2(cells_.size())
  std::vector<Entry> entries_;
  std::vector<int> far_;  // entries too far out to quantise: every lookup scans them
  std::size_t used_ = 0;
  std::uint32_t stamp_ = 1;
};

}  // namespace game
