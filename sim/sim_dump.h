// The simulation's part of the `dump FILE` view: "resources", "time" and "election".
#pragma once

#include <nlohmann/json.hpp>

namespace game {

class TimeManager;

// "resources": every ResourceManager total by its name; "time": NormalTimer, Night, Raining,
// RainTimer (null without a calendar); "election": the term's Samples, OyOrani, DaysLeft.
void DumpSimulation(nlohmann::ordered_json& out, const TimeManager* time);

}  // namespace game
