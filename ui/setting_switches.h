// The on/off settings the settings panel lists in its grid of switches, each stored as "on"
// or "off"; a missing or unknown text reads as its default.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

struct SettingSwitch {
  const char* key;    // in settings.json and the dump's settings section
  const char* label;  // on the settings panel
  bool onByDefault = true;
  // Stores a choice; null stores the plain "on" or "off".
  void (*store)(engine::SettingsStore& store, bool on) = nullptr;
};

std::span<const SettingSwitch> SettingSwitches();
// The row whose key is `key`, ignoring case ("reducedmotion"), or null.
const SettingSwitch* FindSettingSwitch(std::string_view key);

bool SwitchIsOn(const engine::SettingsStore& store, const SettingSwitch& s);
void StoreSwitch(engine::SettingsStore& store, const SettingSwitch& s, bool on);

}  // namespace game
