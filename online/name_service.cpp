// The name request: one GET to the score server, its body kept as "PlayerID".
#include "online/name_service.h"

#include "engine/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "online/request_wait.h"
#include "online/score_defaults.h"
#include "online/score_settings.h"

namespace game {

bool NeedsPlayerId(const engine::SettingsStore& settings) {
  return !settings.Has(std::string(score::kPlayerIdSetting));
}

engine::Routine GetName(engine::Engine& engine) {
  auto request =
      engine.http().Get(score::ServerUrl(engine.settings()) + std::string(score::kNamePath));
  co_await Finished(*request);
  if (!request->ok()) {
    engine::log::Warn("The name request failed: {}", request->error);
    co_return;
  }
  engine.settings().Set(std::string(score::kPlayerIdSetting), request->body);
}

}  // namespace game
