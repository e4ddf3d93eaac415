// The map overlay's and the election forecast's part of the `dump FILE` view.
#pragma once

#include <nlohmann/json.hpp>

#include "scenes/city_world.h"

namespace game {

// "overlay": the overlay the map shows ("off" when none), with "overlayCells": the anchor
// cells it marks "served" and "unserved"; "forecast": "share", "samples", "missingSamples",
// "DaysLeft", "samplesToGo", "today", "projected" and "pulls" (the top three: "kind",
// "points" of happiness lost, the example's anchor "cell" or null), and "open".
void DumpOverlayAndForecast(nlohmann::ordered_json& out, const CityWorld& world);

}  // namespace game
