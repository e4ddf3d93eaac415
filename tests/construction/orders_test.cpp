// Construction orders, automatic floors and the grow animation.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/save_file.h"
#include "engine/platform/files.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

class Orders : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    calendarRuns_ = false;
    StartCity();
    // The economy stands still: these tests set the totals that the floor timers read.
    engine_->timers().CancelAll(world_.dataManager->object().handle());
  }
  // Adds a finished house without an order: just the record and its tile, with no job and no
  // change to the city's totals. Tests that need a certain Capacity must set it themselves.
  StructurePtr FinishedHouse(int x, int z, int level, int floors) {
    auto s = std::make_shared<Structure>(std::vector<int>{x}, std::vector<int>{z}, 0.f,
                                         ResourceType::Capacity, 10, level, 0, false, floors);
    city().Structures.push_back(s);
    TileAt(x, z) = Tile(engine_->scene().Create("house").handle(), CellType::Structure);
    return s;
  }
};

TEST_F(Orders, TwoByTwoOrderFillsItsCellsWithTheSiteAndAddsOneJob) {
  LayRoad(3, 3);
  Order(1, 1, 1, 3, 4);
  const Structure& s = *city().Structures.back();
  // The cells are listed with x outside and z inside, and the two vectors are read in pairs: (3,
  // 4), (3, 5), (4, 4), (4, 5).
  EXPECT_EQ(s.xPositions, (std::vector<int>{3, 3, 4, 4}));
  EXPECT_EQ(s.zPositions, (std::vector<int>{4, 5, 4, 5}));
  EXPECT_TRUE(s.construction);
  // The road at (3, 3) lies at z - 1 of the anchor, which gives 180.
  EXPECT_EQ(s.y_rotation, 180);
  EXPECT_EQ(s.resourceAmmount, 20);
  auto sites = ObjectsNamed("site");
  ASSERT_EQ(sites.size(), 1u);
  // The site stands at the anchor, (3, 4) times two units per cell, not at the footprint's centre
  // (7, 0, 9). All four tiles point to this one object.
  EXPECT_EQ(sites[0]->position(), engine::Vec3(6, 0, 8));
  for (auto [x, z] : {std::pair{3, 4}, {3, 5}, {4, 4}, {4, 5}}) {
    EXPECT_EQ(TileAt(x, z).cellType, CellType::Structure);
    EXPECT_EQ(TileAt(x, z).structure.get(), sites[0]);
  }
  ASSERT_EQ(city().Constructions.size(), 1u);
  const Construction& job = city().Constructions[0];
  // The job carries -1 although the structure itself holds the real rotation of 180.
  EXPECT_EQ(job.yRotation, -1);
  EXPECT_EQ(std::pair(job.xPosition, job.zPosition), std::pair(3, 4));
  EXPECT_EQ(city().Capacity, 0);  // nothing until it is finished
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
}

TEST_F(Orders, LoneRoadKeepsItsPieceAndGrows) {
  LayRoad(20, 20);
  engine::SceneObject* road = TileAt(20, 20).structure.get();
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->name, "road.0");
  Frames(1);
  // After one frame the piece is still smaller than full size; after thirty more it must be
  // exactly 1, with no overshoot left.
  EXPECT_LT(road->localScale().x, 1);
  Frames(30);
  EXPECT_EQ(road->localScale(), engine::Vec3(1));
  EXPECT_EQ(city().Structures.back()->Index, 0);
}

TEST_F(Orders, AutomaticHouseFloorGoesOnlyToAnEligibleHouse) {
  FinishedHouse(1, 1, 0, 0);   // lowest level never grows
  FinishedHouse(2, 1, 1, 4);   // full
  auto busy = FinishedHouse(3, 1, 1, 0);
  // The flag on this house is left untouched, so the job at its cell (3, 1) is what has to rule it
  // out.
  city().Constructions.emplace_back(3, 1, 1, 1, 0, start_, start_ + 10s, 0);  // floor pending
  auto eligible = FinishedHouse(4, 1, 1, 3);
  // Equal totals mean that every home is occupied, the condition under which the house timer
  // counts.
  city().Capacity = city().Population = 40;
  // 590 frames of 1/60 s make 9.83 s. The 12 frames below bring it to 10.03 s, just past the
  // limit, so exactly one floor is started and evT has hardly begun again.
  Frames(590, 1.f / 60);  // just under 10 s
  EXPECT_EQ(city().Constructions.size(), 1u);
  Frames(12, 1.f / 60);
  ASSERT_EQ(city().Constructions.size(), 2u);
  const Construction& job = city().Constructions.back();
  EXPECT_EQ(std::pair(job.xPosition, job.zPosition), std::pair(4, 1));
  EXPECT_TRUE(eligible->katYukseltme);
  EXPECT_LT(world_.constructionManager->evT, 0.1f);  // restarted from 0
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
  EXPECT_EQ(PlayedEffects().back(), 0);
}

TEST_F(Orders, OfficeTimerKeepsItsValueWhileEveryoneWorks) {
  auto& cm = *world_.constructionManager;
  ResourceManager::Unemployment = 0.5f;
  Frames(60, 0.1f);  // 6 s toward an office floor
  const float counted = cm.ofisT;
  EXPECT_NEAR(counted, 6, 0.01);
  ResourceManager::Unemployment = 0;
  Frames(100, 0.1f);
  // The timer is paused, not reset: it keeps the 6 s already counted. Exact equality is right
  // because nothing may be added to it.
  EXPECT_EQ(cm.ofisT, counted);
  city().Capacity = 10;  // and homes are not all occupied: the house timer stands too
  const float house = cm.evT;
  Frames(10, 0.1f);
  EXPECT_EQ(cm.evT, house);
}

TEST_F(Orders, EveryOrderWritesAFileThatRestoresTheSameCity) {
  LayRoad(6, 0);
  LayRoad(7, 0);
  Order(1, 0, 0, 7, 1);
  Order(2, 1, 1, 8, 1);
  const std::string written = SaveText();
  EXPECT_EQ(written, WriteSaveText(city()));
  // A new run of the game restores it and writes it back unchanged.
  TearDown();
  CityTest::SetUp();
  // The folder has to exist before the file can be written into it.
  std::filesystem::create_directories(dir_);
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), written));
  StartCity();
  EXPECT_EQ(WriteSaveText(city()), written);
  EXPECT_EQ(TileAt(7, 1).cellType, CellType::Structure);
  // (9, 2) is the far corner of the 2x2 building ordered at (8, 1), so this checks that the whole
  // footprint is restored and not only the anchor.
  EXPECT_EQ(TileAt(9, 2).cellType, CellType::Structure);
}

}  // namespace
}  // namespace game::testing
