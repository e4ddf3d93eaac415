// The stress runs' invariant checker catches each kind of broken city, a restored save file
// passes it, and a short soak of a random player breaks nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/data_manager.h"
#include "sim/event_manager.h"
#include "traffic/ai_director.h"
#include "stress/city_invariants.h"
#include "stress/kill_test.h"
#include "stress/soak.h"
#include "stress/stress_city.h"
#include "support/scratch_dir.h"

namespace stress {
namespace {

using game::DataManager;

class StressTest : public engine::ScratchDirTest {
 protected:
  // A small street: roads, a finished house, office and water works, and a house still pending.
  void BuildStreet(StressCity& city) {
    for (const char* line : {"removeprop 5 1", "road 5 1", "removeprop 5 2", "road 5 2",
                             "removeprop 4 1", "build 1 0 4 1", "removeprop 6 1",
                             "build 2 0 6 1", "removeprop 6 2", "build 4 0 6 2"})
      city.Run(line);
    city.Run("clock 60");
    for (int i = 0; i < 10; ++i) city.Step(0.25f);
    city.Run("removeprop 4 2");
    city.Run("build 1 0 4 2");
    city.Step(0.25f);
  }
  std::chrono::system_clock::time_point start_ = std::chrono::system_clock::from_time_t(1773478800);
};

TEST_F(StressTest, EachBrokenInvariantIsFound) {
  StressCity city(dir_, 3, start_);
  city.Step(0.25f);
  BuildStreet(city);
  ASSERT_EQ(CheckRunningCity(city.world()), std::vector<std::string>{});
  game::Player& c = *DataManager::PLAYER;
  auto pending = [&]() -> game::Structure& {
    for (auto& s : c.Structures)
      if (s->construction) return *s;
    throw std::runtime_error("no pending building");
  };
  auto finished = [&](int kind) -> game::StructurePtr {
    for (auto& s : c.Structures)
      if (s->Tur == kind && !s->construction) return s;
    return nullptr;
  };
  ASSERT_TRUE(finished(1) && finished(2) && finished(4));
  const struct {
    const char* what;
    std::function<void()> breakIt, mendIt;
  } cases[] = {
      {"a footprint tile of the wrong type",
       [&] { c.Tilemap(4, 1).cellType = game::CellType::Empty; },
       [&] { c.Tilemap(4, 1).cellType = game::CellType::Structure; }},
      {"a tile no record holds",
       [&] { c.Tilemap(20, 31).cellType = game::CellType::Road; },
       [&] { c.Tilemap(20, 31).cellType = game::CellType::Empty; }},
      {"a pending building without its job",
       [&] { std::swap(c.Constructions.back().xPosition, c.Constructions.back().zPosition); },
       [&] { std::swap(c.Constructions.back().xPosition, c.Constructions.back().zPosition); }},
      {"a floor flag with a new building's job", [&] { pending().katYukseltme = true; },
       [&] { pending().katYukseltme = false; }},
      {"a total off by one", [&] { ++c.Capacity; }, [&] { --c.Capacity; }},
      {"a floor not counted", [&] { ++finished(2)->KatSayisi; }, [&] { --finished(2)->KatSayisi; }},
      {"a fire on a demolished building",
       [&] { game::EventManager::Fires.push_back({std::make_shared<game::Structure>(*finished(1))}); },
       [&] { game::EventManager::Fires.pop_back(); }},
      {"a car counted that is not there", [&] { ++game::AiDirector::SpawnedCar; },
       [&] { --game::AiDirector::SpawnedCar; }},
  };
  for (const auto& k : cases) {
    k.breakIt();
    EXPECT_FALSE(CheckRunningCity(city.world()).empty()) << k.what;
    k.mendIt();
    EXPECT_EQ(CheckRunningCity(city.world()), std::vector<std::string>{}) << k.what;
  }
}

TEST_F(StressTest, ASavedStreetRestoresToAWholeCity) {
  {
    StressCity city(dir_ / "city", 3, start_);
    city.Step(0.25f);
    BuildStreet(city);
  }
  long structures = 0, money = 0;
  EXPECT_EQ(CheckSaveFile(dir_ / "city", dir_ / "check", structures, money),
            std::vector<std::string>{});
  EXPECT_GE(structures, 6);
}

// The vehicles a restored city's open needs send on its first frame are counted: the traffic
// counters once started from zero after them, so the city ran one car over its limit, and the
// count went below zero when the car arrived.
TEST_F(StressTest, ARestoredCityCountsTheCarsItsOpenNeedsSend) {
  {
    StressCity city(dir_ / "city", 3, start_);
    city.Step(0.25f);
    BuildStreet(city);
    for (const char* line : {"removeprop 5 3", "road 5 3", "removeprop 5 4", "road 5 4",
                             "removeprop 6 4", "build 6 0 6 4", "clock 60"})
      city.Run(line);
    for (int i = 0; i < 10; ++i) city.Step(0.25f);
    ASSERT_EQ(DataManager::PLAYER->PoliceStations.size(), 1u);
    city.Run("cars off");  // the crime waits for the restore
    city.Run("event 1 4 1");
    city.Run("save");
  }
  StressCity city(dir_ / "city", 3, start_ + std::chrono::minutes(5));
  city.Step(0.25f);
  EXPECT_EQ(game::AiDirector::SpawnedCar, 1);
  EXPECT_EQ(CheckRunningCity(city.world()), std::vector<std::string>{});
}

TEST_F(StressTest, TenGameMinutesOfARandomPlayerBreakNothing) {
  SoakOptions o;
  o.gameHours = 10.0 / 60;
  o.seed = 11;
  o.dataDir = dir_;
  const SoakResult r = RunSoak(o);
  EXPECT_TRUE(r.broken.empty()) << r.firstBreak;
  EXPECT_GE(r.checks, 599);
  EXPECT_GT(r.actions, 250);
}

}  // namespace
}  // namespace stress
