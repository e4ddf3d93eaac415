// The `dump FILE` view of the game: what it holds now as one JSON object, keyed by the game's
// own names, for tests, demos and bug reports. Each subsystem adds its section here.
#pragma once

#include <nlohmann/json.hpp>

#include "scenes/city_world.h"

namespace engine {
class Engine;
}

namespace game {

// "mode" (Tur, Level, Index), "cursor" (world position), "player" (the city record's
// top-level fields, lists left out), "panels" (names of the open panels) and "texts"
// (every visible text, in drawing order), after the simulation's sections "hud" (the walker
// and car switches, the build menu's page), "hints" (steps done, dismissed), "away" (the jobs
// that finished while the game was closed), "undo" (seconds left), "paused" and "settings".
nlohmann::ordered_json DumpState(engine::Engine& engine, const CityWorld& world);

}  // namespace game
