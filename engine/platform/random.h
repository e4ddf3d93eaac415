// The game's shared random generator: seeded, so a seed replays the same city.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The draws are computed here rather than by std distributions, whose results differ
// between standard libraries, so one seed gives one sequence on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }

  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable.
  float Value();

  std::mt19937_64& generator() { return generator_; }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
