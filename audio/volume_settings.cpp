// Reading and writing the volumes as text in the settings store.
#include "audio/volume_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace game {

namespace {

float Read(const engine::SettingsStore& store, const char* key, float fallback) {
  const std::string text = store.Get(key);
  if (text.empty()) return fallback;
  float v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    engine::log::Warn("Setting {} is not a volume ('{}'); using {}", key, text, fallback);
    return fallback;
  }
  return std::clamp(v, 0.f, 1.f);
}

void Write(engine::SettingsStore& store, const char* key, float v) {
  store.Set(key, std::to_string(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f)));
}

}  // namespace

float VolumeSettings::Music(const engine::SettingsStore& store) {
  return Read(store, kMusicKey, kDefaultMusic);
}
float VolumeSettings::Effects(const engine::SettingsStore& store) {
  return Read(store, kEffectsKey, kDefaultEffects);
}
void VolumeSettings::SetMusic(engine::SettingsStore& store, float v) { Write(store, kMusicKey, v); }
void VolumeSettings::SetEffects(engine::SettingsStore& store, float v) {
  Write(store, kEffectsKey, v);
}

}  // namespace game
