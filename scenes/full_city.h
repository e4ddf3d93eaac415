// A full 32 x 32 city: a road every third row, every other cell a 1x1 house or office with
// up to four floors, 200 of them still being built. One scenario for tests, benchmarks and
// demos.
#pragma once

#include "city/construction.h"
#include "city/player.h"

namespace game {

inline constexpr int kFullCityPendingJobs = 200;

// Houses and offices use level 1, variant 0 of their kinds, which must be 1x1.
Player FullCity(TimePoint now);

}  // namespace game
