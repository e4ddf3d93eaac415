// The pause menu in the city: Esc opens it only when nothing took the press, stops the game's
// time, closes the settings first; the main menu button writes the city and leaves; F11 and
// F12 work in every scene.
#include "ui/pause_menu.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/render/render_state.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/settings_panel.h"
#include "ui/shortcut_keys.h"

namespace game::testing {
namespace {

class PauseMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(kGameScene);
    Frames(1);
    pause_ = Find<PauseMenu>();
    ASSERT_TRUE(pause_);
    ASSERT_TRUE(DataManager::PLAYER);
  }
  // One frame with Esc pressed; a component that acted on it earlier in the frame is
  // stood in for by used.
  void Escape(bool used = false) {
    engine_->input().PressEscape();
    if (used) engine_->input().UseEscape();
    Frames(1);
  }

  PauseMenu* pause_ = nullptr;
};

TEST_F(PauseMenuTest, EscOpensAndClosesItAndTheGameStandsStillMeanwhile) {
  Escape();
  ASSERT_TRUE(pause_->shown());
  EXPECT_EQ(engine_->time().timeScale, 0);
  const double before = engine_->time().time;
  Frames(10);
  EXPECT_EQ(engine_->time().time, before);
  Escape();
  EXPECT_FALSE(pause_->shown());
  EXPECT_EQ(engine_->time().timeScale, 1);
}

TEST_F(PauseMenuTest, AnEscUsedByTheControlsDoesNotOpenIt) {
  Escape(true);
  EXPECT_FALSE(pause_->shown());
}

TEST_F(PauseMenuTest, EscClosesTheSettingsBeforeThePauseMenu) {
  Named("Menu")->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(pause_->shown());
  Named("Settings")->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(pause_->settingsPanel->shown());
  Escape();
  EXPECT_FALSE(pause_->settingsPanel->shown());
  EXPECT_TRUE(pause_->shown());
  Named("Resume")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(pause_->shown());
  EXPECT_EQ(engine_->time().timeScale, 1);
}

TEST_F(PauseMenuTest, MainMenuWritesTheCityAndLeavesAtNormalSpeed) {
  DataManager::PLAYER->Money = 1234;
  pause_->Open();
  Named("MainMenu")->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_EQ(scene(), kMainMenuScene);
  EXPECT_EQ(engine_->time().timeScale, 1);
  ASSERT_TRUE(std::filesystem::exists(savePath()));
  EXPECT_NE(engine::ReadFile(savePath())->find("\"Money\":1234"), std::string::npos);
}

TEST_F(PauseMenuTest, ACitySceneLeftWhilePausedLeavesTheNextAtNormalSpeed) {
  pause_->Open();
  engine_->scenes().LoadScene(kGameScene);  // as a reset without the menu would
  Frames(2);
  EXPECT_EQ(engine_->time().timeScale, 1);
}

TEST_F(PauseMenuTest, F11SwitchesFullscreenAndF12AsksForAScreenshotInTheDataDirectory) {
  engine_->input().PressFunctionKey(11);
  Frames(1);
  EXPECT_TRUE(engine_->display().playerFullscreen);
  EXPECT_EQ(engine_->settings().Get("Fullscreen"), "on");

  engine_->input().PressFunctionKey(12);
  Frames(1);
  ASSERT_EQ(engine_->render().screenshotRequests.size(), 1u);
  const std::filesystem::path file = engine_->render().screenshotRequests[0];
  EXPECT_EQ(file.parent_path(), dir_);
  EXPECT_EQ(file.extension(), ".png");
  EXPECT_EQ(file.filename().string().rfind("Screenshot-", 0), 0u);
  // Headless nothing writes it: the note says so instead of claiming it was saved.
  engine_->render().screenshotRequests.clear();
  Frames(int(60 * 2.5));
  ShortcutKeys* keys = Find<ShortcutKeys>();
  ASSERT_TRUE(keys);
  EXPECT_TRUE(keys->note->object().activeSelf());
  EXPECT_NE(keys->note->text.find("could not be written"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
