// Reduced motion, switched in the settings panel and taking effect at once: the rain keeps
// its darker sky but loses its streaks, and comes back with them when switched off.
#include <gtest/gtest.h>

#include "content/rain.h"
#include "input/command_script.h"
#include "sim/time_manager.h"
#include "tests/ui/menu_fixture.h"
#include "ui/display_settings.h"
#include "ui/in_game_menus.h"
#include "ui/settings_panel.h"

namespace game::testing {
namespace {

TEST(SettingCommand, NamesEachSettingAndItsValues) {
  std::string error;
  const auto commands =
      ParseCommandScript("setting reducedmotion on\nsetting textsize large\n", error);
  ASSERT_TRUE(commands) << error;
  EXPECT_EQ((*commands)[0].verb, ScriptCommand::Verb::Setting);
  EXPECT_EQ(std::pair((*commands)[0].file, (*commands)[0].kind),
            std::pair(std::string("reducedmotion"), 1));
  EXPECT_EQ(std::pair((*commands)[1].file, (*commands)[1].kind),
            std::pair(std::string("textsize"), 2));
  for (const char* bad :
       {"setting reducedmotion maybe\n", "setting volume on\n", "setting textsize\n"})
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
}

class ReducedMotion : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(kGameScene);
    time_ = Find<TimeManager>();
    rain_ = Find<content::RainFall>();
    ASSERT_TRUE(time_ && rain_);
  }
  void Press() { Named("ReducedMotion")->GetComponent<engine::Button>()->Click(); }
  // Drops shown, and drops that moved during the last frames.
  std::pair<int, int> Streaks(int frames) {
    std::vector<engine::Vec3> before;
    for (auto* drop : rain_->object().children()) before.push_back(drop->localPosition());
    Frames(frames);
    int shown = 0, moved = 0;
    std::size_t i = 0;
    for (auto* drop : rain_->object().children()) {
      shown += drop->activeSelf();
      moved += drop->localPosition() != before[i++];
    }
    return {shown, moved};
  }

  TimeManager* time_ = nullptr;
  content::RainFall* rain_ = nullptr;
};

TEST_F(ReducedMotion, TheRainShowsAsItsSkyAloneWhileItIsOn) {
  const int drops = int(rain_->object().children().size());
  ASSERT_GT(drops, 0);
  Press();  // the settings panel's button, closed panel or not
  EXPECT_EQ(engine_->settings().Get(DisplaySettings::kReducedMotionKey), "on");
  EXPECT_EQ(DumpMenus(*engine_)["settings"]["ReducedMotion"], true);
  EXPECT_EQ(Named("ReducedMotion")->GetComponent<engine::Button>()->label, "On");

  time_->SetRainy(true);
  EXPECT_EQ(Streaks(1).first, 0);          // from the rain's first frame on
  EXPECT_EQ(Streaks(3), std::pair(0, 0));  // and still
  EXPECT_TRUE(TimeManager::Raining);
  EXPECT_TRUE(time_->RainFX->activeSelf());  // the rain itself goes on: its sky, its sound

  Press();
  Frames(1);
  EXPECT_EQ(Streaks(3), std::pair(drops, drops));
  // A script reaches the same handler.
  ASSERT_TRUE(ChooseSetting(*engine_, "reducedmotion", SettingOption("reducedmotion", "on")));
  Frames(1);
  EXPECT_EQ(Streaks(2), std::pair(0, 0));
}

}  // namespace
}  // namespace game::testing
