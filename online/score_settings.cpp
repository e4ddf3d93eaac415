// Reading the score client's settings, with the shared defaults as fallback.
#include "online/score_settings.h"

#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "online/score_defaults.h"
#include "online/score_key.h"

namespace game::score {

// Reads the score server's address, the signing key and the player's board name from the settings
// store, with fallbacks for the first two. Trailing slashes are cut from the address because the
// request paths begin with one. A valid key in the settings wins over the key file, which is then
// not even opened.
std::string ServerUrl(const engine::SettingsStore& settings) {
  std::string url = settings.Get(std::string(kServerUrlSetting), std::string(kDefaultServerUrl));
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string SecretKey(engine::Engine& engine) {
  const std::string stored = engine.settings().Get(std::string(kSecretKeySetting));
  if (IsValidScoreKey(stored)) return stored;
  if (!stored.empty())  // never log the value itself
    engine::log::Warn("The {} setting is not 9 digits; using the key file",
                      kSecretKeySetting);
  // With an empty directory the joined path would be the bare file name, and the key would land in
  // whatever the working directory is.
  if (engine.dataDir().empty()) {
    engine::log::Warn("No data directory for the score key; score posts will be refused");
    return {};
  }
  return LoadOrCreateScoreKey(engine.dataDir() / kKeyFileName);
}

std::string BoardName(const engine::SettingsStore& settings) {
  return "Player" + settings.Get(std::string(kPlayerIdSetting));
}

}  // namespace game::score
