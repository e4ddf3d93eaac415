// The traffic switches as a script command, and the traffic in the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/scene/scene_object.h"
#include "input/command_script.h"
#include "tests/traffic/traffic_fixture.h"

namespace game::testing {
namespace {

// Checks the traffic switches twice, through the parser alone and then in a running town. The
// fixture plays a script that ends in a dump and returns the JSON it wrote, so the checks read the
// state as a script user gets it. The town test depends on the order of its three dumps, since
// each starts from the state the one before left behind.
TEST(TrafficCommand, ParsesOnAndOffOnly) {
  std::string error;
  const auto commands = ParseCommandScript("traffic off\ntraffic on\n", error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 2u);
  EXPECT_EQ((*commands)[0].verb, ScriptCommand::Verb::Traffic);
  EXPECT_EQ((*commands)[0].value, 0);
  EXPECT_EQ((*commands)[1].value, 1);
  for (const char* bad : {"traffic\n", "traffic maybe\n", "traffic on off\n"}) {
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
    EXPECT_NE(error.find("traffic on|off"), std::string::npos) << error;
  }
}

class TrafficScript : public TrafficTest {
 protected:
  // The dump line is joined straight onto the text, so a non-empty script has to end in a newline.
  // A state file that can't be read is parsed as an empty object, which leaves the caller with
  // missing values instead of a parse error.
  nlohmann::json RunAndDump(const std::string& text) {
    std::string error;
    auto commands =
        ParseCommandScript(text + "dump " + (dir_ / "state.json").string() + "\n", error);
    EXPECT_TRUE(commands) << error;
    auto& runner = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
    runner.commands = *commands;
    runner.world = world_;
    Frames(2);
    EXPECT_TRUE(runner.finished());
    return nlohmann::json::parse(engine::ReadFile(dir_ / "state.json").value_or("{}"));
  }
};

TEST_F(TrafficScript, SwitchesWalkersAndCarsAndDumpsEveryVehicle) {
  StartTown();
  RoadLine(2, 3, 12, 3);
  auto house = Finished(1, 3, 4);
  auto station = Finished(5, 11, 4);
  Finished(2, 7, 4);  // an office: walkers go between homes and work
  Frames(60);
  city().Population = 100;
  director().SendServiceVehicle(station, house, 0);
  director().SpawnPedestrian();
  Frames(2);

  nlohmann::json traffic = RunAndDump("")["traffic"];
  EXPECT_EQ(traffic["SpawnedCar"], 1);
  EXPECT_EQ(traffic["SpawnedAI"], 1);
  ASSERT_EQ(traffic["cars"].size(), 1u);
  EXPECT_EQ(traffic["cars"][0]["kind"], "service.fire_engine");
  EXPECT_EQ(traffic["cars"][0]["ServiceIndex"], 0);
  EXPECT_EQ(traffic["cars"][0]["driving"], true);
  // Row 3 has its centre at z = 6, so 6.34 within 0.2 accepts 6.14 to 6.54 and rejects a car on
  // the centre line.
  EXPECT_NEAR(traffic["cars"][0]["position"][2].get<double>(), 6.34, 0.2);  // westbound lane
  EXPECT_EQ(traffic["walkers"].size(), 1u);

  traffic = RunAndDump("traffic off\n")["traffic"];
  EXPECT_EQ(traffic["isSpawnCar"], false);
  EXPECT_EQ(traffic["isSpawnPedestrian"], false);
  EXPECT_FALSE(director().CarParent->activeSelf());
  EXPECT_FALSE(director().PedestrianParent->activeSelf());
  EXPECT_EQ(traffic["SpawnedCar"], 1);  // paused, still counted
  const auto paused = traffic["cars"][0]["position"];
  // Two seconds at 60 frames a second, long enough for a car that kept driving to leave the saved
  // spot.
  Frames(120);
  traffic = RunAndDump("traffic on\n")["traffic"];
  EXPECT_EQ(traffic["isSpawnCar"], true);
  EXPECT_TRUE(director().CarParent->activeSelf());
  // It resumes where it stood, on the road.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(traffic["cars"][0]["position"][i].get<double>(), paused[i].get<double>(), 0.05);
}

}  // namespace
}  // namespace game::testing
