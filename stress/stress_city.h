// A headless game scene for the stress runs: the real city scene on a fake wall clock that
// moves with the frames, no sound and no score server.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "scenes/city_world.h"

namespace game {
class CommandScriptRunner;
}

namespace stress {

class StressCity {
 public:
  // Opens the city saved in dataDir, or a new one; the wall clock starts at `start`.
  StressCity(const std::filesystem::path& dataDir, std::uint64_t seed,
             std::chrono::system_clock::time_point start);
  ~StressCity();

  // One frame of dt seconds; the wall clock moves on as much.
  void Step(float dt);
  // Runs one script line at once, between frames, through the player's handlers. False when
  // the line does not parse or the command failed.
  bool Run(const std::string& line);

  // The running scene's wiring; a lost election rebuilds the scene, and this follows it.
  const game::CityWorld& world();
  engine::Engine& engine() { return *engine_; }
  engine::FakeClock& clock() { return *clock_; }
  // How many times the scene was built (1 for the first city; a loss starts another).
  int citiesStarted() const { return *built_; }

 private:
  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<int> built_ = std::make_shared<int>(0);
  int worldOf_ = -1;  // the scene build that world_ and runner_ belong to
  game::CityWorld world_;
  game::CommandScriptRunner* runner_ = nullptr;
};

// Clears the game's shared statics as a fresh process has them, so one process can open
// city after city.
void ResetGameStatics();

}  // namespace stress
