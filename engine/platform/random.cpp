// Uniform draws from the seeded 64-bit Mersenne Twister.
#include "engine/platform/random.h"

#include <cmath>
#include <limits>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // Drops the top 2^64 mod span raw values so every result is equally likely.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t rejected = (kMax % span + 1) % span;
  std::uint64_t raw = generator_();
  while (raw > kMax - rejected) raw = generator_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(raw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // std::lerp is exact at both ends and stays between them.
  return std::lerp(minInclusive, maxInclusive, Value());
}

float Random::Value() {
  // 24 random bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
  constexpr float kTop = (1 << 24) - 1;
  return static_cast<float>(generator_() >> 40) / kTop;
}

}  // namespace engine
