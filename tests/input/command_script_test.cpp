// Command scripts: parsing, and each command replayed through the build-mode actions.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/save_file.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/command_script.h"

namespace game::testing {
namespace {

using Verb = ScriptCommand::Verb;

TEST(CommandScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  std::string error;
  const auto commands = ParseCommandScript(
      "# a town\n\nroad 6 0\nbuild 1 0 6 1\n  demolish 6 1\nremoveprop 3 3\nburn 4 4\n"
      "wait 1.5\nclock 90\ncamera 8 8 30\nsave\nscreenshot out.png\ndump state.json\nquit\n",
      error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 12u);
  const Verb verbs[] = {Verb::Road, Verb::Build,  Verb::Demolish, Verb::RemoveProp,
                        Verb::Burn, Verb::Wait,   Verb::Clock,    Verb::Camera,
                        Verb::Save, Verb::Screenshot, Verb::Dump, Verb::Quit};
  for (std::size_t i = 0; i < commands->size(); ++i) EXPECT_EQ((*commands)[i].verb, verbs[i]);
  const ScriptCommand& build = (*commands)[1];
  EXPECT_EQ(build.line, 4);
  // The arguments come in the order kind, level, x, z: "build 1 0 6 1" is kind 1 at level 0 on
  // cell (6, 1).
  EXPECT_EQ(std::tuple(build.kind, build.level, build.x, build.z), std::tuple(1, 0, 6, 1));
  EXPECT_DOUBLE_EQ((*commands)[5].value, 1.5);
  EXPECT_EQ((*commands)[9].file, "out.png");
  EXPECT_EQ((*commands)[10].file, "state.json");
}

TEST(CommandScriptParse, BadLinesNameTheirLineNumber) {
  // A wrong number of arguments gets the bare usage, as with "road 1" or "save now". The right
  // number with an unacceptable value gets the longer text with the limits, as with "road 32 0",
  // one past the last cell.
  const std::pair<const char*, const char*> cases[] = {
      {"road 1 1\nfly 2 2\n", "line 2: unknown command \"fly\""},
      {"road 1\n", "line 1: expected \"road X Z\""},
      {"\n\nbuild 1 0 a 2\n", "line 3: expected \"build KIND LEVEL X Z\" with whole numbers, cells 0 to 31, seconds >= 0"},
      {"road 32 0\n", "line 1: expected \"road X Z\" with whole numbers, cells 0 to 31, seconds >= 0"},
      {"wait -1\n", "line 1: expected \"wait SECONDS\" with whole numbers, cells 0 to 31, seconds >= 0"},
      {"save now\n", "line 1: expected \"save\""},
      {"away 0\n", "line 1: expected \"away close|N (a line from 1)\" with whole numbers, cells 0 to 31, seconds >= 0"},
      {"hints show\n", "line 1: expected \"hints dismiss\" with whole numbers, cells 0 to 31, seconds >= 0"},
  };
  for (auto [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandScript(text, error)) << text;
    EXPECT_EQ(error, message);
  }
}

// The tests use fixed cells, so each starts from a city whose props are cleared; a leftover prop
// on one of those cells could change what an order does there.
class CommandScript : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    calendarRuns_ = false;  // the file is compared with the record
    StartCity();
    ClearProps();  // free cells: only the first road at (5, 0)
  }
};

TEST_F(CommandScript, RoadsAndBuildingsArePaidForAndOrdered) {
  // The road at (6, 1) has to come before the house, which needs a road beside its cell (7, 1).
  RunScript("road 6 0\nroad 6 1\nbuild 1 0 7 1\n");
  EXPECT_EQ(TileAt(6, 1).cellType, CellType::Road);
  EXPECT_EQ(TileAt(7, 1).cellType, CellType::Structure);
  EXPECT_EQ(city().Money, 15000 - 2 * 25 - 1001);
  EXPECT_EQ(city().Constructions.size(), 1u);
  // The script has no save command, yet the file already matches the record when the run returns.
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
}

TEST_F(CommandScript, RefusedOrdersPlayTheRefusalSoundAndChangeNothing) {
  // 1500 covers the 1001 of the first house, so that order is refused for its missing road and not
  // for its price. The second is still tried: a refusal doesn't stop the script, and the sound
  // plays twice.
  city().Money = 1500;
  RunScript("build 1 0 20 20\nbuild 10 0 6 1\n");  // no road beside; then too expensive
  EXPECT_EQ(city().Money, 1500);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{6, 6}));
}

TEST_F(CommandScript, WaitClockDemolishRemovePropBurnAndSave) {
  // The prop is put into both the world and the city's record, since removing it has to leave the
  // two in agreement for the comparison at the end.
  world_.propsManager->PlaceProp(1, {9, 9});
  city().PropsList.push_back({9, 9, 1});
  auto& runner = RunScript(
      "road 6 0\nbuild 1 0 6 1\nclock 25\nwait 0.5\nremoveprop 9 9\nburn 6 1\n"
      "road 7 0\ndemolish 7 0\nsave\n");
  EXPECT_FALSE(runner.finished());  // waiting
  // Half a second is 30 frames; 40 leave room for the wait to end and the remaining commands to
  // run.
  Frames(40);
  EXPECT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failed());
  EXPECT_EQ(TileAt(9, 9).cellType, CellType::Empty);
  EXPECT_EQ(TileAt(6, 1).cellType, CellType::Props);  // the burnt house's debris
  // Demolishing clears the cell, while burning above leaves debris on it.
  EXPECT_EQ(TileAt(7, 0).cellType, CellType::Empty);
  // The burnt house no longer counts towards the capacity.
  EXPECT_EQ(city().Capacity, 0);
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
}

TEST_F(CommandScript, CameraScreenshotAndQuit) {
  engine::SceneObject& cam = engine_->scene().Create("camera");
  cam.AddComponent<engine::Camera>();
  Frames(1);
  RunScript("camera 10 10 20\nscreenshot shot.png\nquit\n");
  // Cells are 2 units wide, so cell (10, 10) is the world point (20, 0, 20); the last argument,
  // 20, is the camera's distance from it.
  EXPECT_NEAR(glm::length(cam.position() - engine::Vec3(20, 0, 20)), 20, 1e-3);
  ASSERT_EQ(engine_->render().screenshotRequests.size(), 1u);
  EXPECT_EQ(engine_->render().screenshotRequests[0], "shot.png");
  EXPECT_FALSE(engine_->quitRequested());  // the commands after it wait for the drawn frame
  Frames(1);
  // Still one request: resuming after the frame goes on to quit and doesn't ask for the screenshot
  // again.
  EXPECT_EQ(engine_->render().screenshotRequests.size(), 1u);
  EXPECT_TRUE(engine_->quitRequested());
  EXPECT_TRUE(std::filesystem::exists(savePath()));
}

TEST_F(CommandScript, DumpWritesTheModeCursorRecordPanelsAndTexts) {
  engine::SceneObject& label = engine_->scene().Create("Label");
  label.AddComponent<engine::Text>().text = "hello";
  engine_->scene().Create("InfoPanel").AddComponent<engine::Panel>();
  auto& runner = RunScript("road 6 0\ndump " + (dir_ / "state.json").string() + "\n");
  EXPECT_FALSE(runner.failed());
  const auto text = engine::ReadFile(dir_ / "state.json");
  ASSERT_TRUE(text);
  const auto dump = nlohmann::json::parse(*text);
  EXPECT_EQ(dump["mode"]["Tur"], -1);  // the road was laid, placing cancelled
  EXPECT_EQ(dump["player"]["Money"], 15000 - 25);
  // The road just laid has an entry in Structures, so the key is missing because the dump leaves
  // the list out, not because it is empty.
  EXPECT_FALSE(dump["player"].contains("Structures"));
  EXPECT_EQ(dump["cursor"].size(), 3u);
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"InfoPanel"}));
  // Beside the HUD's texts, which the city's components come with.
  const auto& texts = dump["texts"];
  EXPECT_NE(std::find(texts.begin(), texts.end(), "hello"), texts.end());
  // The readout still shows the starting sum while the record above already holds 14975: the dump
  // gives the texts as they stand at that moment.
  EXPECT_NE(std::find(dump["texts"].begin(), dump["texts"].end(), "15000$"), dump["texts"].end());
}

TEST_F(CommandScript, BuildingAKindTheCatalogueLacksFailsTheRun) {
  // Unlike a refused order, a kind and level missing from the catalogue end the run and ask the
  // engine to quit.
  auto& runner = RunScript("build 3 4 6 1\nroad 6 0\n");
  EXPECT_TRUE(runner.failed());
  EXPECT_TRUE(engine_->quitRequested());
  EXPECT_EQ(TileAt(6, 0).cellType, CellType::Empty);  // nothing after the failure runs
}

// Found by fuzzing: "clock 1e300" overflowed the clock's arithmetic.
TEST_F(CommandScript, MovingTheClockByMoreThanACenturyFailsTheRunAndLeavesTheClock) {
  // 1e300 and 1e20 seconds are both beyond a 64-bit integer. 3e9 seconds is about 95 years, within
  // the limit once but not twice, so the limit has to hold for the sum of the moves and not for
  // each command alone.
  for (const char* script : {"clock 1e300\n", "clock 3e9\nclock 3e9\n", "clock 1e20\n"}) {
    SCOPED_TRACE(script);
    // Read anew for each script, because the clock keeps the moves that were accepted, such as the
    // first 3e9.
    const auto before = clock_->Now();
    auto& runner = RunScript(std::string(script) + "road 6 0\n");
    EXPECT_TRUE(runner.failed());
    // A whole century is allowed here because the second script's first move stands; only the one
    // that would pass the limit is dropped.
    EXPECT_LE(clock_->Now() - before, std::chrono::hours(24 * 365 * 100));
    EXPECT_EQ(TileAt(6, 0).cellType, CellType::Empty);
  }
}

}  // namespace
}  // namespace game::testing
