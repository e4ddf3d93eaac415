// Reading and writing the volumes as text in the settings store.
#include "audio/volume_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace game {

namespace {

// The bad text last reported per key: the volumes are read every frame and every effect, and
// one line says it all. A good read forgets it, so breaking the setting again is reported.
std::map<std::string, std::string, std::less<>>& Reported() {
  static std::map<std::string, std::string, std::less<>> reported;
  return reported;
}

float Read(const engine::SettingsStore& store, const char* key, float fallback) {
  const std::string text = store.Get(key);
  float v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() ||
      (error == std::errc() && end == text.data() + text.size() && std::isfinite(v))) {
    Reported().erase(key);
    return text.empty() ? fallback : std::clamp(v, 0.f, 1.f);
  }
  auto [last, first] = Reported().try_emplace(key);
  if (first || last->second != text) {
    last->second = text;
    engine::log::Warn("Setting {} is not a volume ('{}'); using {}", key, text, fallback);
  }
  return fallback;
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
