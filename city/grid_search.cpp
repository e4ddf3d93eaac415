// A* over road cells between two map cells.
#include "city/grid_search.h"

#include <array>
#include <cmath>
#include <limits>

#include "city/data_manager.h"

namespace game {

namespace {

// Per-position search state. Every position but the start is a road cell of the map, so the
// cells get flat arrays; the start may lie anywhere and keeps its own slot.
class SearchState {
 public:
  // MapSizeY is the extent along z. Slot numbers run through the z cells of one x before moving to
  // the next x, and the extra last slot belongs to the start.
  static constexpr int kCells = DataManager::MapSizeX * DataManager::MapSizeY;
  static constexpr int kStart = kCells;

  // priority_ stays unfilled because AStarSearch writes a slot's priority before its next
  // selection reads it.
  explicit SearchState(engine::Vec3 start) : start_(start) {
    cost_.fill(kUnset);
    parent_.fill(-1);
  }

  // Any position other than the start must lie on the map, as nothing here checks the index. With
  // 32 cells along z, (2, 0, 5) gives 2 * 32 + 5 = 69, and Position(69) gets back 69 / 32 = 2 and
  // 69 % 32 = 5.
  int Slot(engine::Vec3 p) const {
    if (p == start_) return kStart;
    return int(p.x) * DataManager::MapSizeY + int(p.z);
  }
  engine::Vec3 Position(int slot) const {
    if (slot == kStart) return start_;
    return {float(slot / DataManager::MapSizeY), 0, float(slot % DataManager::MapSizeY)};
  }
  float& cost(int slot) { return cost_[slot]; }
  float& priority(int slot) { return priority_[slot]; }
  int& parent(int slot) { return parent_[slot]; }
  bool HasCost(int slot) const { return cost_[slot] != kUnset; }

 private:
  static constexpr float kUnset = std::numeric_limits<float>::infinity();
  engine::Vec3 start_;
  std::array<float, kCells + 1> cost_;
  std::array<float, kCells + 1> priority_;
  std::array<int, kCells + 1> parent_;
};

}  // namespace

float GridSearch::ManhattanDiscance(engine::Vec3 a, engine::Vec3 b) {
  return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

std::vector<engine::Vec3> GridSearch::AStarSearch(engine::Vec3 start, engine::Vec3 end) {
  SearchState state(start);
  std::vector<int> open{SearchState::kStart};
  state.cost(SearchState::kStart) = 0;
  state.priority(SearchState::kStart) = 0;

  while (!open.empty()) {
    // A strict comparison over a list kept in insertion order makes the earliest of equal
    // priorities win. Removing by swapping with the last element would change which of several
    // equally short paths is returned.
    std::size_t best = 0;
    for (std::size_t i = 1; i < open.size(); ++i)
      if (state.priority(open[i]) < state.priority(open[best])) best = i;
    const int current = open[best];
    open.erase(open.begin() + std::ptrdiff_t(best));
    const engine::Vec3 here = state.Position(current);

    if (here == end) {
      std::vector<engine::Vec3> path;
      // Parents lead back to the start, whose cost of 0 no step can undercut, so it never gains a
      // parent and the chain has no loop.
      for (int s = current; s != -1; s = state.parent(s)) {
        path.push_back(state.Position(s));
        if (s == SearchState::kStart) break;
      }
      return path;
    }
    for (const GridPos3& n : DataManager::GetNeighbourRoadsVectorFor(here)) {
      const engine::Vec3 np{float(n.x), 0, float(n.z)};
      const int slot = state.Slot(np);
      const float newCost = state.cost(current) + 1;
      // Only a strictly cheaper route replaces an earlier one: reaching a cell again at cost 3
      // when it already has 3 keeps its first parent.
      if (!state.HasCost(slot) || newCost < state.cost(slot)) {
        state.cost(slot) = newCost;
        open.push_back(slot);
        // Steps so far plus the grid distance left: cost 3 with the end 2 cells away in x and 4 in
        // z gives 9. Since a step costs 1 and covers one cell, the estimate does not exceed the
        // real remainder.
        state.priority(slot) = newCost + ManhattanDiscance(end, np);
        state.parent(slot) = current;
      }
    }
  }
  return {};
}

}  // namespace game
