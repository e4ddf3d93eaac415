// The settings: each handler stores its value and applies it at once, the next run reads
// them back, and text the store cannot use reads as the default.
#include <gtest/gtest.h>

#include "audio/volume_settings.h"
#include "engine/render/render_state.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/display_settings.h"
#include "ui/settings_panel.h"

namespace game::testing {
namespace {

class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(kMainMenuScene);
    panel_ = Find<SettingsPanel>();
    ASSERT_TRUE(panel_);
  }
  // The name must belong to an object with a Button, as neither lookup is checked here.
  engine::Button& ButtonNamed(const std::string& name) {
    return *Named(name)->GetComponent<engine::Button>();
  }
  // Goes through engine_ on every call, so after MakeEngine it reads the new engine's store.
  const engine::SettingsStore& store() { return engine_->settings(); }

  // Belongs to the scene SetUp opened. MakeEngine destroys that engine, so a test calling it has
  // to find the panel again.
  SettingsPanel* panel_ = nullptr;
};

TEST_F(SettingsTest, EachControlStoresItsValueAndAppliesItAtOnce) {
  panel_->Open();
  Frames(1);
  panel_->musicSlider->SetValue(0.25f);
  panel_->effectsSlider->SetValue(0.75f);
  // No frame runs between setting the sliders and these reads, so the handlers themselves must
  // have stored the values. The two volumes differ, so swapped keys would show.
  EXPECT_FLOAT_EQ(VolumeSettings::Music(store()), 0.25f);
  EXPECT_FLOAT_EQ(VolumeSettings::Effects(store()), 0.75f);
  EXPECT_EQ(panel_->musicValue->text, "%25");

  // The buttons toggle: post-processing starts on and fullscreen off, so one click moves each away
  // from its default.
  ButtonNamed("PostProcessing").Click();
  EXPECT_FALSE(engine_->render().postProcess.enabled);
  EXPECT_EQ(store().Get("PostProcessing"), "off");
  EXPECT_EQ(ButtonNamed("PostProcessing").label, "Off");

  ButtonNamed("Fullscreen").Click();
  EXPECT_TRUE(engine_->display().playerFullscreen);
  EXPECT_TRUE(engine_->display().playerFullscreenChanged);  // the window applies it
  EXPECT_EQ(store().Get("Fullscreen"), "on");

  ButtonNamed("Text Large").Click();
  EXPECT_FLOAT_EQ(engine_->ui().textScale, 1.2f);
  EXPECT_EQ(store().Get("TextSize"), "large");
}

TEST_F(SettingsTest, TheNextRunStartsWithTheStoredSettings) {
  panel_->SetMusicVolume(0.1f);
  panel_->SetPostProcessing(false);
  panel_->SetFullscreen(true);
  panel_->SetTextSize(TextSize::Small);
  // The second engine opens the same scratch directory, so only what the first one left in the
  // settings file carries over.
  MakeEngine();
  // Called before a scene is open, so the next checks rest on the stored settings and not on a
  // panel.
  DisplaySettings::Apply(*engine_);
  EXPECT_FLOAT_EQ(VolumeSettings::Music(store()), 0.1f);
  EXPECT_FALSE(engine_->render().postProcess.enabled);
  EXPECT_TRUE(engine_->display().playerFullscreen);
  EXPECT_FLOAT_EQ(engine_->ui().textScale, 0.85f);
  Open(kMainMenuScene);
  SettingsPanel* shown = Find<SettingsPanel>();
  shown->Open();
  EXPECT_FLOAT_EQ(shown->musicSlider->value(), 0.1f);
  EXPECT_EQ(shown->fullscreenButton->label, "On");
}

TEST_F(SettingsTest, OpeningThePanelWritesNothingAndUnknownTextReadsAsTheDefault) {
  engine_->settings().Set("TextSize", "huge");
  engine_->settings().Set("PostProcessing", "maybe");
  panel_->Open();
  Frames(1);
  EXPECT_FALSE(store().Has("MusicVolume"));  // the sliders show the defaults, unwritten
  EXPECT_EQ(DisplaySettings::Text(store()), TextSize::Normal);
  EXPECT_TRUE(DisplaySettings::PostProcessing(store()));
  EXPECT_FALSE(DisplaySettings::Fullscreen(store()));
  // A run with --postfx keeps its own switch.
  engine_->render().postProcess.enabled = false;
  // The false argument leaves post-processing alone. The stored "maybe" reads as on, so applying
  // it would switch the effect back on and fail the check below.
  DisplaySettings::Apply(*engine_, false);
  EXPECT_FALSE(engine_->render().postProcess.enabled);
}

TEST_F(SettingsTest, EscClosesThePanelOnTheMenu) {
  panel_->Open();
  // The press comes before the frame because the panel reacts to it while the engine steps.
  engine_->input().PressEscape();
  Frames(1);
  EXPECT_FALSE(panel_->shown());
}

}  // namespace
}  // namespace game::testing
