// The name request made at game start: asks the score server for this device's identifier.
#pragma once

#include <string_view>

#include "engine/loop/routine.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace game {

// Requests a new identifier from the score server and stores the whole answer as the
// "PlayerID" setting. A network or HTTP error, or an answer that is no plausible identifier,
// is logged and nothing is stored, so the next start asks again. Start it only when
// NeedsPlayerId.
engine::Routine GetName(engine::Engine& engine);
// True when the settings have no "PlayerID", or one that is no plausible identifier (an older
// build stored any answer).
bool NeedsPlayerId(const engine::SettingsStore& settings);
// An identifier the board name ("Player" + it) can carry: 1 to 58 bytes of UTF-8 (the board
// takes names of up to 64), without control characters or ";" (the board's separator).
bool IsPlausiblePlayerId(std::string_view answer);

}  // namespace game
