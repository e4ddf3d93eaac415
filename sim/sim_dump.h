// The simulation's part of the `dump FILE` view: "resources", "time", "election", "fires" and
// "burnt".
#pragma once

#include <nlohmann/json.hpp>

namespace game {

class TimeManager;

// "resources": every ResourceManager total by its name; "time": NormalTimer, Night, Raining,
// RainTimer (null without a calendar); "election": the term's Samples, OyOrani, DaysLeft;
// "fires": each burning building's anchor "cell" [x, z] and "t" (seconds burnt), in the order
// the fires started; "burnt": the "cell" and "reason" of each debris a fire left.
void DumpSimulation(nlohmann::ordered_json& out, const TimeManager* time);

}  // namespace game
