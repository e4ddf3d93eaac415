// The simulation's script commands and dump sections, played on the game's own world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "city/city_fixture.h"
#include "engine/platform/files.h"
#include "engine/scene/scene_object.h"
#include "input/command_script.h"
#include "sim/election_manager.h"
#include "sim/time_manager.h"
#include "ui/election_panels.h"
#include "ui/tax_slider.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

// Plays script commands on a started city and checks what they leave in the UI widgets, the city
// record, the clock and the dump. SetUp starts the city, and RunScript hands back the runner,
// which a test either checks at once or steps with Frames until it has finished. The parsing test
// needs no city and calls ParseCommandScript directly.
class SimCommands : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    // The samples are static and would carry over from an earlier test; the dump test below counts
    // on an empty list.
    ElectionManager::Samples.clear();
    StartCity();
  }
};

TEST(SimCommandParsing, RejectsMalformedLines) {
  for (const char* bad :
       {"tax\n", "tax -0.1\n", "tax x\n", "skipday 2\n", "election\n", "election restart\n"}) {
    std::string error;
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

TEST_F(SimCommands, TaxMovesTheSliderItsLabelAndTheSavedRate) {
  // Built before the script runs, since the next line dereferences VergiSlider.
  engine::SceneObject& panel = BuildTaxSlider(*engine_, *world_.uiManager);
  engine::Slider& slider = *world_.uiManager->VergiSlider;
  RunScript("tax 0.2\n");
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
  EXPECT_FLOAT_EQ(UIManager::GetVergi(), 0.2f);
  EXPECT_FLOAT_EQ(city().TaxRate, 0.2f);
  EXPECT_EQ(panel.Find("TaxText")->GetComponent<engine::Text>()->text, "Tax 20%");
  RunScript("tax 0.9\n");  // the slider ends at 0.3
  EXPECT_FLOAT_EQ(UIManager::GetVergi(), 0.3f);
  slider.SetValue(0.05f);  // as a drag does
  // No command ran here, so the saved rate must follow the slider itself.
  EXPECT_FLOAT_EQ(city().TaxRate, 0.05f);
}

TEST_F(SimCommands, SkipDayRunsThroughNightfallToTheNextDaybreakInBigSteps) {
  auto& runner = RunScript("skipday\n");
  bool sawNight = false;
  int frames = 0;
  // The cap keeps a runner that never finishes from hanging the test; the check after the loop
  // then fails.
  while (!runner.finished() && frames < 1000) {
    Frames(1);
    ++frames;
    // Latched on each frame, because the loop ends after daybreak, when the flag alone no longer
    // tells whether night came.
    sawNight = sawNight || world_.timeManager->Night;
  }
  EXPECT_TRUE(runner.finished());
  EXPECT_TRUE(sawNight);
  EXPECT_LT(frames, 150);  // a frame carries a second of the day
  EXPECT_EQ(world_.timeManager->daybreaks(), 1);
  EXPECT_EQ(city().DaysLeft, 4);
  EXPECT_EQ(engine_->time().timeScale, 1);
}

TEST_F(SimCommands, AWaitAfterSkipDayCountsOnlyNormalFrames) {
  auto& runner = RunScript("skipday\nwait 0.5\n");
  // Starting at -1 leaves out the daybreak frame itself, which raises the count to 0; the frames
  // after it count from 1.
  int after = -1;
  for (int i = 0; i < 1000 && !runner.finished(); ++i) {
    Frames(1);
    if (world_.timeManager->daybreaks() == 1) ++after;
  }
  EXPECT_TRUE(runner.finished());
  EXPECT_GE(after, 30);  // half a second of sixtieths, not the big frame of the daybreak
}

TEST_F(SimCommands, ElectionContinueClosesAWonResult) {
  BuildElectionPanels(*engine_, *world_.timeManager, {});
  city().OyOrani = 0.7f;
  world_.timeManager->ElectionResult(true);
  ASSERT_TRUE(world_.timeManager->electionPanelOpen());
  auto& runner = RunScript("election continue\nelection continue\n");  // the second finds none
  EXPECT_TRUE(runner.finished());
  // A continue with no panel open is passed over and does not fail the script.
  EXPECT_FALSE(runner.failed());
  EXPECT_FALSE(world_.timeManager->electionPanelOpen());
}

TEST_F(SimCommands, AScriptGoesOnAfterTheCommandThatResetTheCity) {
  // The second line resets the city and rebuilds the scene with a new runner, which must
  // not play the first line again.
  const std::string script = "tax 0.2\nelection continue\n";
  auto& first = RunScript(script);
  ASSERT_TRUE(first.finished());
  // Differs from the script's 0.2, so a replay of the first line would show in the last check.
  UIManager::SetVergi(0.3f);
  std::string error;
  auto& next = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
  next.commands = *ParseCommandScript(script, error);
  next.world = world_;
  // Copied before the first frame; the finished runner's progress covers both lines, so nothing is
  // left to play.
  next.progress = first.progress;
  Frames(1);
  EXPECT_TRUE(next.finished());
  EXPECT_FLOAT_EQ(UIManager::GetVergi(), 0.3f);
}

TEST_F(SimCommands, DumpShowsResourcesTimeAndElection) {
  Frames(70);  // past the first economy pass
  const auto dump = DumpNow();
  const auto& r = dump["resources"];
  for (const char* key :
       {"WaterConsumption", "PowerConsumption", "Unemployment", "MoneyIncome", "MoneyExpense",
        "Happiness", "Health", "Fire", "Police", "ExpensesList", "ChangeOnPopulation", "Expenses"})
    EXPECT_TRUE(r.contains(key)) << key;
  EXPECT_EQ(r["MoneyExpense"], 0.5);
  EXPECT_EQ(r["ExpensesList"].size(), 11u);
  EXPECT_EQ(dump["time"]["Night"], false);
  EXPECT_EQ(dump["time"]["Raining"], false);
  // Seventy frames of a sixtieth come to about 1.17 seconds.
  EXPECT_GT(dump["time"]["NormalTimer"].get<double>(), 1);
  EXPECT_TRUE(dump["time"]["RainTimer"].is_number());
  EXPECT_EQ(dump["election"]["DaysLeft"], 5);
  EXPECT_EQ(dump["election"]["Samples"], nlohmann::json::array());
}

}  // namespace
}  // namespace game::testing
