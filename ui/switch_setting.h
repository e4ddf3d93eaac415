// An on/off choice kept in the settings store as "on" or "off"; anything else reads as the
// default.
#pragma once

#include <string>

#include "engine/platform/settings_store.h"

namespace game {

inline bool SwitchSetting(const engine::SettingsStore& store, const char* key, bool fallback) {
  const std::string text = store.Get(key);
  return text == "on" ? true : text == "off" ? false : fallback;
}

inline void SetSwitchSetting(engine::SettingsStore& store, const char* key, bool on) {
  store.Set(key, on ? "on" : "off");
}

}  // namespace game
