// The settings' switches for the election forecast's marker and the overlay a placement
// shows: each press stores the other value, and the panel shows what is stored.
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/forecast_panel.h"
#include "ui/map_overlay.h"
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
  struct Case {
    engine::Handle<engine::Button> button;
    const char* key;
  };
  for (const Case& c : {Case{panel->forecastButton, ForecastPanel::kMarkerKey},
                        Case{panel->placingOverlayButton, MapOverlay::kFollowPlacingKey}}) {
    ASSERT_TRUE(c.button);
    EXPECT_EQ(c.button->label, "On") << c.key;  // on until the player says otherwise
    EXPECT_FALSE(engine_->settings().Has(c.key));
    c.button->Click();
    EXPECT_EQ(engine_->settings().Get(c.key), "off");
    EXPECT_EQ(c.button->label, "Off");
    c.button->Click();
    EXPECT_EQ(engine_->settings().Get(c.key), "on");
  }
  engine_->settings().Set(ForecastPanel::kMarkerKey, "off");
  Frames(1);
  EXPECT_EQ(panel->forecastButton->label, "Off");
}

}  // namespace
}  // namespace game::testing
