// The position index of the trip graphs.
#include "traffic/vertex_index.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "traffic/vertex.h"

namespace game {

using engine::Vec3;

namespace {

// Half-unit cells: a road piece's markers spread over several of them.
constexpr float kCellsPerUnit = 2;
// A key less than 0.01 away can only lie across an edge the query is this close to (in
// cell widths: 0.02 units, twice the equality distance, room to spare for rounding).
constexpr float kEdge = 0.02f * kCellsPerUnit;
constexpr float kQuantisable = 1e6f;  // world units; far beyond any map

// The cell of one coordinate and where in it the coordinate lies (0 to 1); false for one too
// far out, or not a number.
bool Quantise(float v, std::int32_t& cell, float& fraction) {
  if (!(std::abs(v) < kQuantisable)) return false;
  const float scaled = v * kCellsPerUnit;
  const float floored = std::floor(scaled);
  cell = std::int32_t(floored);
  fraction = scaled - floored;
  return true;
}

std::uint64_t HashOf(std::int32_t x, std::int32_t z) {
  return ((std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z)) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

void VertexIndex::Clear() {
  entries_.clear();
  far_.clear();
  used_ = 0;
  if (++stamp_ == 0) {  // wrapped: stale stamps could read as current
    for (Cell& c : cells_) c.stamp = 0;
    stamp_ = 1;
  }
}

const VertexIndex::Cell* VertexIndex::FindCell(std::int32_t x, std::int32_t z) const {
  if (cells_.empty()) return nullptr;
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t i = std::size_t(HashOf(x, z) >> shift_);; i = (i + 1) & mask) {
    const Cell& c = cells_[i];
    if (c.stamp != stamp_) return nullptr;
    if (c.x == x && c.z == z) return &c;
  }
}

VertexIndex::Cell& VertexIndex::CellFor(std::int32_t x, std::int32_t z) {
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t i = std::size_t(HashOf(x, z) >> shift_);; i = (i + 1) & mask) {
    Cell& c = cells_[i];
    if (c.stamp != stamp_) {
      c = {x, z, -1, stamp_};
      ++used_;
      return c;
    }
    if (c.x == x && c.z == z) return c;
  }
}

void VertexIndex::Grow() {
  const std::size_t size = cells_.empty() ? 128 : cells_.size() * 2;
  cells_.assign(size, Cell{});
  shift_ = 64;
  for (std::size_t s = size; s > 1; s >>= 1) --shift_;
  used_ = 0;
  stamp_ = 1;
  far_.clear();
  for (int e = 0; e < int(entries_.size()); ++e) Link(e);
}

void VertexIndex::Link(int entry) {
  std::int32_t x, z;
  float fx, fz;
  const Vec3& p = entries_[std::size_t(entry)].position;
  if (!Quantise(p.x, x, fx) || !Quantise(p.z, z, fz) || !(std::abs(p.y) < kQuantisable)) {
    far_.push_back(entry);
    return;
  }
  Cell& c = CellFor(x, z);
  entries_[std::size_t(entry)].next = c.head;
  c.head = entry;
}

void VertexIndex::Insert(Vec3 position, int slot) {
  if ((used_ + 1) * 2 > cells_.size()) Grow();  // at most one new cell: stays half empty
  entries_.push_back({position, slot, -1});
  Link(int(entries_.size()) - 1);
}

void VertexIndex::ScanCell(std::int32_t x, std::int32_t z, Vec3 position, int& best) const {
  const Cell* c = FindCell(x, z);
  if (!c) return;
  for (int e = c->head; e >= 0; e = entries_[std::size_t(e)].next) {
    const Entry& k = entries_[std::size_t(e)];
    if ((best < 0 || k.slot < best) && glm::distance2(position, k.position) < Vertex::kSameSquared)
      best = k.slot;
  }
}

int VertexIndex::Find(Vec3 position) const {
  int best = -1;
  for (int e : far_) {
    const Entry& k = entries_[std::size_t(e)];
    if ((best < 0 || k.slot < best) && glm::distance2(position, k.position) < Vertex::kSameSquared)
      best = k.slot;
  }
  std::int32_t x, z;
  float fx, fz;
  // Nothing quantisable lies within 0.01 of a position that is not: only far keys match.
  if (!Quantise(position.x, x, fx) || !Quantise(position.z, z, fz)) return best;
  const std::int32_t x2 = fx < kEdge ? x - 1 : fx > 1 - kEdge ? x + 1 : x;
  const std::int32_t z2 = fz < kEdge ? z - 1 : fz > 1 - kEdge ? z + 1 : z;
  ScanCell(x, z, position, best);
  if (x2 != x) ScanCell(x2, z, position, best);
  if (z2 != z) ScanCell(x, z2, position, best);
  if (x2 != x && z2 != z) ScanCell(x2, z2, position, best);
  return best;
}

}  // namespace game
