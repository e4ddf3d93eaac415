// The event command and the fires in the dump, played on the game's own wiring: a scripted
// fire that nobody puts out spreads to the house next door and leaves debris whose panel
// says why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "city/city_fixture.h"
#include "engine/platform/files.h"
#include "engine/ui/widgets.h"
#include "input/command_script.h"
#include "input/input_manager.h"
#include "sim/burn_notes.h"
#include "sim/event_manager.h"

namespace game::testing {
namespace {

using Verb = ScriptCommand::Verb;

TEST(EventCommandParse, TakesAKindOfNeedAndACell) {
  std::string error;
  const auto commands = ParseCommandScript("event 0 6 1\nevent 4 31 31\n", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 2u);
  EXPECT_EQ((*commands)[0].verb, Verb::Event);
  EXPECT_EQ(std::tuple((*commands)[1].kind, (*commands)[1].x, (*commands)[1].z),
            std::tuple(4, 31, 31));
  for (const char* bad : {"event 5 6 1\n", "event -1 6 1\n", "event 0 32 1\n", "event 0 6\n"}) {
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
    EXPECT_NE(error.find("event KIND X Z"), std::string::npos) << error;
  }
}

class EventScript : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
    ClearProps();
  }
  nlohmann::json Dump(const std::string& name) {
    const auto text = engine::ReadFile(dir_ / name);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
};

TEST_F(EventScript, TheEventsTakeTheDirectorAndTheBuilderOfTheWorld) {
  ASSERT_TRUE(world_.eventManager);
  EXPECT_TRUE(world_.eventManager->CM == world_.constructionManager);
  EXPECT_TRUE(world_.eventManager->_AIdirector == world_.dataManager->aidirector);
  EXPECT_TRUE(world_.eventManager->dataManager == world_.dataManager);
}

TEST_F(EventScript, AScriptedFireSpreadsBurnsDownAndIsDumped) {
  const std::string first = (dir_ / "burning.json").string(), last = (dir_ / "burnt.json").string();
  std::string error;
  auto commands = ParseCommandScript(
      "road 6 0\nroad 7 0\nbuild 1 0 6 1\nbuild 1 0 7 1\n"
      "clock 25\nwait 2\nevent 0 6 1\nevent 2 6 0\nwait 1\n"
      "dump " +
          first + "\nwait 40\ndump " + last + "\n",
      error);
  ASSERT_TRUE(commands) << error;
  auto& runner = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
  runner.commands = *commands;
  runner.world = world_;
  runner.advanceClock = [this](std::chrono::seconds s) { AdvanceClock(s); };
  Frames(200, 0.25f);
  ASSERT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failed());  // an event on a road cell only warns

  const auto burning = Dump("burning.json");
  ASSERT_EQ(burning["fires"].size(), 1u);
  EXPECT_EQ(burning["fires"][0]["cell"], nlohmann::json::array({6, 1}));
  EXPECT_NEAR(burning["fires"][0]["t"].get<double>(), 1, 0.26);
  EXPECT_EQ(burning["burnt"], nlohmann::json::array());

  // 41 s later: the first house is debris with its note, the second caught at 20 s and burns.
  const auto burnt = Dump("burnt.json");
  ASSERT_EQ(burnt["fires"].size(), 1u);
  EXPECT_EQ(burnt["fires"][0]["cell"], nlohmann::json::array({7, 1}));
  EXPECT_EQ(
      burnt["burnt"],
      nlohmann::json::parse(R"([{"cell": [6, 1], "reason": "Burnt: no fire station in range"}])"));
  EXPECT_EQ(TileAt(6, 1).cellType, CellType::Props);
  EXPECT_EQ(BurnNotes::At({6, 1}), BurnReason::kNoStation);

  // The debris's panel says why; a tree's says nothing.
  InputManager& input = *world_.inputManager;
  input.TouchedPos = {6, 0, 1};
  input.ShowPropPanel(true);
  ASSERT_TRUE(input.PropPanelNote);
  EXPECT_EQ(input.PropPanelNote->text, "Burnt: no fire station in range");
  world_.propsManager->PlaceProp(1, {9, 9});
  city().PropsList.push_back({9, 9, 1});
  input.TouchedPos = {9, 0, 9};
  input.ShowPropPanel(true);
  EXPECT_EQ(input.PropPanelNote->text, "");
}

// Burning a house by script ends the fire on it too: no fire may outlive its building.
TEST_F(EventScript, BurningABurningHouseEndsItsFire) {
  std::string error;
  auto commands = ParseCommandScript(
      "road 6 0\nbuild 1 0 6 1\nclock 25\nwait 2\nevent 0 6 1\nwait 1\nburn 6 1\n", error);
  ASSERT_TRUE(commands) << error;
  auto& runner = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
  runner.commands = *commands;
  runner.world = world_;
  runner.advanceClock = [this](std::chrono::seconds s) { AdvanceClock(s); };
  Frames(16, 0.25f);
  ASSERT_TRUE(runner.finished());
  EXPECT_EQ(TileAt(6, 1).cellType, CellType::Props);
  EXPECT_TRUE(EventManager::Fires.empty());
}

}  // namespace
}  // namespace game::testing
