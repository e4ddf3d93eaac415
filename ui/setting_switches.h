// The on/off settings the settings panel lists in its grid of switches. Each is stored as
// "on" or "off" and is on until the player turns it off.
#pragma once

#include <span>

namespace engine {
class SettingsStore;
}

namespace game {

struct SettingSwitch {
  const char* key;    // in settings.json and the dump's settings section
  const char* label;  // on the settings panel
  // Stores a choice; null stores the plain "on" or "off".
  void (*store)(engine::SettingsStore& store, bool on) = nullptr;
};

std::span<const SettingSwitch> SettingSwitches();

bool SwitchIsOn(const engine::SettingsStore& store, const SettingSwitch& s);
void StoreSwitch(engine::SettingsStore& store, const SettingSwitch& s, bool on);

}  // namespace game
