// A headless city for the fuzz targets: the game's own wiring over given content, on a scratch
// data directory, with a fixed clock and seed and no score server, run for a few frames.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "scenes/city_world.h"

namespace engine {
class Engine;
class FakeClock;
}  // namespace engine

namespace fuzz {

// Runs once the world is wired, before the first frame: adds what the target needs.
using CitySetUp = std::function<void(engine::Engine&, const game::CityWorld&, engine::FakeClock&)>;

// The game's content from content/, read once per process.
const game::CityContent& RealContent();

// This process's own scratch data directory, emptied.
const std::filesystem::path& EmptyScratchDir();

// Starts a city over content in dataDir, as the game scene does (a save file there is
// restored, else a new city is made), and runs frames frames of 1/60 s, fewer when the game
// quits, then saves as quitting does. Leaves no statics behind.
void RunCity(const std::filesystem::path& dataDir, const game::CityContent& content, int frames,
             const CitySetUp& setUp = {});

}  // namespace fuzz
