// The table of the settings panel's switches.
#include "ui/setting_switches.h"

#include <algorithm>
#include <cctype>

#include "ui/display_settings.h"

#include "ui/forecast_panel.h"
#include "ui/guide_settings.h"
#include "ui/map_overlay.h"
#include "ui/switch_setting.h"

namespace game {

namespace {

// Holds the table of on/off settings and the functions that find, read and write one of them.
// Callers address a switch by its place in the table or by its key, so the order of the rows is
// also the order in which the settings panel shows them. Reading falls back to the row's default,
// and writing goes through the row's own function when it has one.
constexpr SettingSwitch kSwitches[] = {
    {ForecastPanel::kMarkerKey, "Election forecast"},
    {MapOverlay::kFollowPlacingKey, "Overlay when placing"},
    {GuideSettings::kHintsKey, "First-minute hints", true, GuideSettings::SetHints},
    {GuideSettings::kAwayReportKey, "While you were away"},
    {DisplaySettings::kReducedMotionKey, "Reduced motion", false},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Lengths must match too, so the mere beginning of a key finds nothing.
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::span<const SettingSwitch> SettingSwitches() { return kSwitches; }

const SettingSwitch* FindSettingSwitch(std::string_view key) {
  // The result points into the static table and stays valid for the whole run; callers must not
  // free it.
  for (const SettingSwitch& s : kSwitches)
    if (SameIgnoringCase(s.key, key)) return &s;
  return nullptr;
}

bool SwitchIsOn(const engine::SettingsStore& store, const SettingSwitch& s) {
  return SwitchSetting(store, s.key, s.onByDefault);
}

void StoreSwitch(engine::SettingsStore& store, const SettingSwitch& s, bool on) {
  if (s.store)
    s.store(store, on);
  else
    SetSwitchSetting(store, s.key, on);
}

}  // namespace game
