// What the simulation's script commands do: `tax RATE`, `skipday`, `election continue`,
// `event KIND X Z`.
#pragma once

#include "city/grid_pos.h"

namespace engine {
class Engine;
}

namespace game {

class TimeManager;
class EventManager;

// The tax slider moved to the rate (clamped to the slider's range).
void SetTaxRate(float rate);

// One frame of `skipday`: while it runs, every frame carries a big step of game time, so the
// day runs through nightfall to the next daybreak as fast as the machine allows. `from`
// holds the command's state: -1 before the first call and again once done. True one frame
// after the daybreak, when the frames run at the normal rate again.
bool SkipDayStep(engine::Engine& engine, const TimeManager* time, int& from);

// Presses the election result panel's button; false when no result is open.
bool ContinueElection(TimeManager* time);

// The need event of `kind` (service index: 0 fire, 1 crime, 2 illness, 3 park wanted,
// 4 garbage) on the building covering the cell, as a random event raises it once it has
// picked that building (its service's nearness does not spare it). False, with nothing
// changed, when no building there can have that event now.
bool RaiseEventAt(EventManager* events, int kind, GridPos cell);

}  // namespace game
