// The settings' on/off switches (the forecast's marker, the placing overlay, the guides):
// each press stores the other value, and the panel shows what is stored.
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/forecast_panel.h"
#include "ui/setting_switches.h"
#include "ui/settings_panel.h"

namespace game::testing {
namespace {

class AidSettings : public MenuTest {};

TEST_F(AidSettings, EachSwitchStoresItsValueAndShowsTheStoredOne) {
  Open(kMainMenuScene);
  SettingsPanel* panel = Find<SettingsPanel>();
  ASSERT_TRUE(panel);
  panel->Open();
  Frames(1);
  const auto switches = SettingSwitches();
  ASSERT_EQ(panel->switchButtons.size(), switches.size());
  for (std::size_t i = 0; i < switches.size(); ++i) {
    engine::Button* button = panel->switchButtons[i].get();
    const char* key = switches[i].key;
    ASSERT_TRUE(button) << key;
    const bool on = switches[i].onByDefault;  // until the player says otherwise
    EXPECT_EQ(button->label, on ? "On" : "Off") << key;
    EXPECT_FALSE(engine_->settings().Has(key));
    button->Click();
    EXPECT_EQ(engine_->settings().Get(key), on ? "off" : "on");
    EXPECT_EQ(button->label, on ? "Off" : "On");
    button->Click();
    EXPECT_EQ(engine_->settings().Get(key), on ? "on" : "off");
  }
  engine_->settings().Set(ForecastPanel::kMarkerKey, "off");
  Frames(1);
  EXPECT_EQ(panel->switchButtons[0]->label, "Off");
}

}  // namespace
}  // namespace game::testing
