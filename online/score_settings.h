// The score client's settings: server address, shared key and the player's board name.
#pragma once

#include <string>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace game::score {

// The "ServerURL" setting (the app stores --server there), else the local default; no
// trailing "/".
std::string ServerUrl(const engine::SettingsStore& settings);
// The "secretKey" setting when it holds 9 digits, else the key file in the data directory
// (made on first use). Empty when neither is available; posts are then refused by the server.
std::string SecretKey(engine::Engine& engine);
// "Player" followed by the stored "PlayerID" (just "Player" before one was received).
std::string BoardName(const engine::SettingsStore& settings);

}  // namespace game::score
