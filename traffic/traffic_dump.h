// The "traffic" section of `dump FILE`: the director's counters and switches, and every
// walker and car alive.
#pragma once

#include <nlohmann/json.hpp>

#include "scenes/city_world.h"

namespace game {

// {"SpawnedAI", "SpawnedCar", "isSpawnPedestrian", "isSpawnCar", "walkers": [[x, y, z]...],
//  "cars": [{"position", "kind" (its template), "ServiceIndex", "driving"}...]}
nlohmann::ordered_json DumpTraffic(const CityWorld& world);

}  // namespace game
