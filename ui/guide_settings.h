// The player's switches for the guides (first-minute hints, the while-you-were-away list),
// kept in the settings store, and the memory that a city has outgrown the hints.
#pragma once

namespace engine {
class SettingsStore;
}

namespace game {

struct GuideSettings {
  static constexpr const char* kHintsKey = "Hints";             // "on" | "off"
  static constexpr const char* kHintsOutgrownKey = "HintsOutgrown";  // "yes" once a city grew
  static constexpr const char* kAwayReportKey = "AwayReport";   // "on" | "off"

  // Missing or unknown text reads as on.
  static bool Hints(const engine::SettingsStore& store);
  // Switching the hints on also forgets that a city outgrew them: the player asked for them.
  static void SetHints(engine::SettingsStore& store, bool on);
  static bool HintsOutgrown(const engine::SettingsStore& store);
  static void SetHintsOutgrown(engine::SettingsStore& store);
  static bool AwayReport(const engine::SettingsStore& store);
  static void SetAwayReport(engine::SettingsStore& store, bool on);
};

}  // namespace game
