// The game scene (scene 2): the map, its surroundings, camera and sun, and the game's
// components wired together; optionally a command script playing it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/command_script.h"

namespace engine {
class Engine;
class OffsetClock;
}  // namespace engine

namespace game {


struct CitySceneOptions {
  std::vector<ScriptCommand> script;  // empty: no script
  std::string scriptName;
  std::shared_ptr<engine::OffsetClock> clock;  // moved by the script's clock command
  std::optional<std::uint64_t> propSeed;       // a fixed prop scatter for a new city
  // How far the script got, kept across the scene rebuilds of a city reset.
  std::shared_ptr<std::size_t> scriptProgress = std::make_shared<std::size_t>(0);
  // Content that cannot be used shows its fault on a screen with a Quit button; runs that
  // nobody watches (headless, scripted) quit at once instead.
  bool quitOnStartFailure = false;
};

// Off the game thread: templates, sounds and music made before the switch.
void PrepareCityScene(std::atomic<float>& progress);
void BuildCityScene(engine::Engine& engine, const CitySceneOptions& options);
// Whether a script of the running city scene failed (the process then exits non-zero).
bool CityScriptFailed(engine::Engine& engine);
// Whether the city scene could not start (its content missing or broken; exits non-zero).
bool CityStartFailed(engine::Engine& engine);
// Leaving the application writes the city once more.
void SaveCityOnQuit();

}  // namespace game
