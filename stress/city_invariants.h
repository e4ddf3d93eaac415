// What must hold of a city at any moment between frames: used by the kill test on every
// restored save file and by the soak every game second.
#pragma once

#include <string>
#include <vector>

#include "city/catalogue.h"
#include "city/player.h"
#include "scenes/city_world.h"

namespace stress {

// The record alone: every footprint cell's tile matches its record (and no tile claims a
// structure or prop that is not there), one pending job per pending flag, and the totals
// Power, Water, Office and Capacity equal what the finished buildings contribute. One line
// per broken invariant; empty when all hold.
std::vector<std::string> CheckCityRecord(const game::Player& city);

// The running city: the record's invariants, every fire names a building of the city, and
// the traffic counters equal the walkers and cars alive in the scene.
std::vector<std::string> CheckRunningCity(const game::CityWorld& world);

}  // namespace stress
