// A random but legal player: each turn one action of the kind a player takes (roads and
// buildings beside the roads, demolitions, prop removals, tax changes, taps, the traffic
// switches, and now and then a need raised at once), as script lines
// that go through the player's own handlers, which check price and fit. It lays its roads on
// every third row and column, so the blocks between them stay free for 2 x 2 buildings and
// a road can always grow.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "city/player.h"

namespace stress {

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}
  // The lines of the next action (one or a few commands, run together between two frames);
  // empty for a turn that only waits.
  std::vector<std::string> NextAction(const game::Player& city);

 private:
  int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // A free or prop-covered map cell beside a random road cell that `fits` accepts; false when
  // none was found.
  template <class Fits>
  bool CellBesideRoad(const game::Player& city, int& x, int& z, Fits fits);
  std::vector<std::string> Build(const game::Player& city);
  std::vector<std::string> Road(const game::Player& city);
  std::vector<std::string> Demolish(const game::Player& city, bool byTap);

  std::mt19937_64 random_;
};

}  // namespace stress
