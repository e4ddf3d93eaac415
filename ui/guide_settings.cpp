// The guides' switches as text in the settings store.
#include "ui/guide_settings.h"

#include "engine/platform/settings_store.h"

namespace game {

namespace {

// Guide switches count as on unless the stored text is exactly "off". The outgrown mark works the
// other way round: only "yes" sets it, and SetHints removes it when hints are switched on.
bool IsOn(const engine::SettingsStore& store, const char* key) { return store.Get(key) != "off"; }

}  // namespace

bool GuideSettings::Hints(const engine::SettingsStore& store) { return IsOn(store, kHintsKey); }

void GuideSettings::SetHints(engine::SettingsStore& store, bool on) {
  store.Set(kHintsKey, on ? "on" : "off");
  if (on && store.Has(kHintsOutgrownKey)) store.Remove(kHintsOutgrownKey);
}

bool GuideSettings::HintsOutgrown(const engine::SettingsStore& store) {
  return store.Get(kHintsOutgrownKey) == "yes";
}

void GuideSettings::SetHintsOutgrown(engine::SettingsStore& store) {
  // HintsLine calls this every frame for a grown city, so the check avoids repeated writes.
  if (!HintsOutgrown(store)) store.Set(kHintsOutgrownKey, "yes");
}

bool GuideSettings::AwayReport(const engine::SettingsStore& store) {
  return IsOn(store, kAwayReportKey);
}

void GuideSettings::SetAwayReport(engine::SettingsStore& store, bool on) {
  store.Set(kAwayReportKey, on ? "on" : "off");
}

}  // namespace game
