// A sensible player on a new city: the scripted street of docs/scripts/sensible_city.txt,
// played with the game's own content, then five game days with the wall clock running along
// (headless, big frame steps, seeded). The city must grow and stay solvent.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "city/data_manager.h"
#include "construction/props_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "input/command_script.h"
#include "scenes/city_content.h"
#include "scenes/city_world.h"
#include "sim/election_manager.h"
#include "sim/event_manager.h"
#include "support/scratch_dir.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

class Scenario : public engine::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    DataManager::ResetStatics();
    EventManager::Fires.clear();
    ElectionManager::Samples.clear();
    clock_ =
        std::make_shared<engine::FakeClock>(std::chrono::system_clock::from_time_t(1773478800));
    engine::EngineOptions o;
    o.dataDir = dir_;
    o.seed = 7;
    o.seeded = true;
    o.clock = clock_;
    o.persistSettings = false;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->settings().Set("PlayerID", "scenario");  // no name request
  }
  void TearDown() override {
    engine_.reset();
    DataManager::ResetStatics();
    ScratchDirTest::TearDown();
  }
  // One frame of dt seconds, with the wall clock moving as far.
  void Frame(float dt) {
    clock_->Advance(std::chrono::milliseconds(std::lround(dt * 1000)));
    engine_->Step(dt);
  }

  std::vector<std::pair<int, int>> Play(const std::string& script);

  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<engine::Engine> engine_;
};

// Population and money at the end of every five-second tick over five game days.
std::vector<std::pair<int, int>> Scenario::Play(const std::string& script) {
  std::string error;
  const auto content = LoadCityContent(error);
  EXPECT_TRUE(content) << error;
  auto commands = ParseCommandScript(script, error);
  EXPECT_TRUE(commands) << error;
  if (!content || !commands) return {};
  const CityWorld world = WireCityWorld(*engine_, *content);
  world.propsManager->seeded = true;
  world.propsManager->seed = 7;
  // The economy alone: the street has no fire station, police or depot, so random needs would
  // stay open and empty it. Need events have their own tests.
  world.eventManager->enabled = false;
  auto& runner = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
  runner.commands = *commands;
  runner.world = world;

  constexpr float kStep = 0.25f;       // game seconds per frame
  constexpr int kFramesPerTick = 20;   // five seconds
  constexpr int kTicks = 5 * 100 / 5;  // five days of 100 s
  std::vector<std::pair<int, int>> curve;
  for (int tick = 0; tick < kTicks; ++tick) {
    for (int f = 0; f < kFramesPerTick; ++f) Frame(kStep);
    curve.emplace_back(DataManager::PLAYER->Population, DataManager::PLAYER->Money);
  }
  EXPECT_TRUE(runner.finished() && !runner.failed());
  std::string line;
  for (std::size_t i = 0; i < curve.size(); i += 10)
    line += fmt::format(" {}s:{}/{}", (i + 1) * 5, curve[i].first, curve[i].second);
  std::printf("population/money:%s; end %d/%d\n", line.c_str(), curve.back().first,
              curve.back().second);
  return curve;
}

std::string SensibleStreet() {
  return engine::ReadFile(std::filesystem::path(POMERIN_CONTENT_DIR).parent_path() /
                          "docs/scripts/sensible_city.txt")
      .value_or("");
}

int LongestGrowth(const std::vector<std::pair<int, int>>& curve) {
  int longest = 0, run = 0;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    run = curve[i].first > curve[i - 1].first ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_F(Scenario, ASensibleStreetGrowsAndStaysSolventForFiveDays) {
  const auto curve = Play(SensibleStreet());
  ASSERT_FALSE(curve.empty());
  EXPECT_GE(LongestGrowth(curve), 3);
  for (const auto& [population, money] : curve) EXPECT_GT(money, 0);
  EXPECT_GT(curve.back().first, 0);
}

TEST_F(Scenario, TheSameStreetWithoutPowerAndWaterNeverGrows) {
  std::string careless;
  std::istringstream lines(SensibleStreet());
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("build 3 ", 0) != 0 && l.rfind("build 4 ", 0) != 0) careless += l + "\n";
  const auto curve = Play(careless);
  ASSERT_FALSE(curve.empty());
  EXPECT_LT(LongestGrowth(curve), 2);
  int most = 0;
  for (const auto& [population, money] : curve) most = std::max(most, population);
  EXPECT_LE(most, 5);  // one hopeful tick of an empty town, then they move out again
}

}  // namespace
}  // namespace game::testing
