// The table of the settings panel's switches.
#include "ui/setting_switches.h"

#include "ui/forecast_panel.h"
#include "ui/guide_settings.h"
#include "ui/map_overlay.h"
#include "ui/switch_setting.h"

namespace game {

namespace {

constexpr SettingSwitch kSwitches[] = {
    {ForecastPanel::kMarkerKey, "Election forecast"},
    {MapOverlay::kFollowPlacingKey, "Overlay when placing"},
    {GuideSettings::kHintsKey, "First-minute hints", GuideSettings::SetHints},
    {GuideSettings::kAwayReportKey, "While you were away"},
};

}  // namespace

std::span<const SettingSwitch> SettingSwitches() { return kSwitches; }

bool SwitchIsOn(const engine::SettingsStore& store, const SettingSwitch& s) {
  return SwitchSetting(store, s.key, true);
}

void StoreSwitch(engine::SettingsStore& store, const SettingSwitch& s, bool on) {
  if (s.store)
    s.store(store, on);
  else
    SetSwitchSetting(store, s.key, on);
}

}  // namespace game
