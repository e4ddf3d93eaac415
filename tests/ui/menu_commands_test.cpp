// The menus' script commands: `open settings|pause` and `close` through the buttons' handlers,
// and what `dump` shows of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "input/command_script.h"
#include "tests/ui/menu_fixture.h"
#include "ui/pause_menu.h"
#include "ui/settings_panel.h"

namespace game::testing {
namespace {

// A script is first parsed into commands, each with a verb and, for "open", the panel's name in
// the file field. The world tests then hand the commands to a new engine, open the game scene and
// step frames while they run. Results are read from the menus themselves or from the JSON that
// "dump" writes.
TEST(MenuCommandsParse, OpenNamesAPanelAndCloseTakesNothing) {
  std::string error;
  const auto commands =
      ParseCommandScript("open settings\nopen pause\nclose\nopen scores\n", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 4u);
  EXPECT_EQ((*commands)[0].verb, ScriptCommand::Verb::Open);
  EXPECT_EQ((*commands)[0].file, "settings");
  EXPECT_EQ((*commands)[1].file, "pause");
  EXPECT_EQ((*commands)[2].verb, ScriptCommand::Verb::Close);
  EXPECT_EQ((*commands)[3].file, "scores");
  for (const char* bad : {"open\n", "open map\n", "close now\n"}) {
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

class MenuCommands : public MenuTest {
 protected:
  void Run(const std::string& script) {
    std::string error;
    auto commands = ParseCommandScript(script, error);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(commands) << error;
    // The commands go in when the engine is made, so this has to come before the scene opens.
    MakeEngine(std::move(*commands));
    Open(kGameScene);
    Frames(6);
  }
  nlohmann::json Dump() {
    const auto text = engine::ReadFile(dir_ / "dump.json");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
};

TEST_F(MenuCommands, OpenPauseThenSettingsShowsBothInTheDumpAndClosePeelsThemOff) {
  const std::string dump = (dir_ / "dump.json").string();
  // The dump stands before "close", so it still sees both menus.
  Run("open pause\nopen settings\nwait 0.02\ndump " + dump + "\nclose\n");  // laid out first
  const nlohmann::json d = Dump();
  // The HUD's own panels stand before them; the two menus are the last drawn, pause first.
  const auto& panels = d["panels"];
  ASSERT_GE(panels.size(), 2u);
  EXPECT_EQ(panels[panels.size() - 2], "PauseMenu");
  EXPECT_EQ(panels.back(), "SettingsPanel");
  EXPECT_EQ(d["paused"], true);
  EXPECT_EQ(d["settings"]["TextSize"], "normal");
  EXPECT_EQ(d["settings"]["MusicVolume"], 0.5);
  EXPECT_FALSE(Find<SettingsPanel>()->shown());  // close took the topmost
  EXPECT_TRUE(Find<PauseMenu>()->shown());
}

TEST_F(MenuCommands, AScriptWaitsWhileThePauseMenuStopsTheGameTime) {
  // The open pause menu stops game time, so the wait must be counted in time that keeps running,
  // or "close" would never be reached.
  Run("open pause\nwait 0.1\nclose\n");
  Frames(10);
  EXPECT_FALSE(Find<PauseMenu>()->shown());
  // Closing the menu also sets the game going again.
  EXPECT_EQ(engine_->time().timeScale, 1);
}

}  // namespace
}  // namespace game::testing
