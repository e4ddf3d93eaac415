// The name request made at game start: asks the score server for this device's identifier.
#pragma once

#include "engine/loop/routine.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace game {

// Requests a new identifier from the score server and stores the whole answer as the
// "PlayerID" setting. A network or HTTP error is logged and nothing is stored, so the next
// start asks again. Start it only when the settings have no "PlayerID" (NeedsPlayerId).
engine::Routine GetName(engine::Engine& engine);
bool NeedsPlayerId(const engine::SettingsStore& settings);

}  // namespace game
