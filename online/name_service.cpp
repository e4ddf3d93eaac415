// The name request: one GET to the score server, its body kept as "PlayerID".
#include "online/name_service.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/utf8.h"
#include "online/request_wait.h"
#include "online/score_defaults.h"
#include "online/score_settings.h"

namespace game {

namespace {

constexpr std::size_t kMaxPlayerIdBytes = 64 - 6;  // the board's limit less "Player"

}  // namespace

bool NeedsPlayerId(const engine::SettingsStore& settings) {
  const std::string key(score::kPlayerIdSetting);
  return !settings.Has(key) || !IsPlausiblePlayerId(settings.Get(key));
}

bool IsPlausiblePlayerId(std::string_view answer) {
  if (answer.empty() || answer.size() > kMaxPlayerIdBytes || !engine::IsValidUtf8(answer))
    return false;
  return std::none_of(answer.begin(), answer.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == ';';
  });
}

engine::Routine GetName(engine::Engine& engine) {
  if (engine.settings().Has(std::string(score::kPlayerIdSetting)))
    engine::log::Warn("The stored {} is no player identifier; asking for a new one",
                      score::kPlayerIdSetting);
  auto request =
      engine.http().Get(score::ServerUrl(engine.settings()) + std::string(score::kNamePath));
  co_await Finished(*request);
  if (!request->ok()) {
    engine::log::Warn("The name request failed: {}", request->error);
    co_return;
  }
  if (!IsPlausiblePlayerId(request->body)) {
    // An error page or garbage answered with 200: kept, it would be the player's name for good.
    engine::log::Warn(
        "The name request answered {} bytes that are no player identifier; "
        "asking again at the next start",
        request->body.size());
    co_return;
  }
  engine.settings().Set(std::string(score::kPlayerIdSetting), request->body);
}

}  // namespace game
