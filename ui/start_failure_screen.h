// The screen shown instead of a city that cannot start (its content missing or broken): what
// is wrong, in the words of the log, and a Quit button. The game then exits non-zero.
#pragma once

#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// Full screen over an empty scene; Quit ends the game (as closing the window does).
engine::SceneObject& BuildStartFailureScreen(engine::Engine& engine, const std::string& message);

}  // namespace game
