// Demolition, burning and prop removal.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/save_file.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

class Demolition : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
    ClearProps();  // free cells: only the first road at (5, 0)
  }
  // A finished house of 10 per floor at (x, z) with `floors` floors, via the real order.
  StructurePtr BuiltHouse(int x, int z, int index, int floors) {
    // The road comes first and lies at z - 1, so the order that follows has a road beside its
    // anchor cell.
    LayRoad(x, z - 1);
    Order(1, 1, index, x, z);
    // The clock passes the end of the building job, and the frames let the game notice it. Each
    // floor below is likewise finished before the next is ordered.
    AdvanceClock(41s);
    Frames(2);
    StructurePtr s = city().GetStructureFromPosition({x, z});
    for (int i = 0; i < floors; ++i) {
      world_.constructionManager->KatEkle(s);
      AdvanceClock(11s);
      Frames(2);
    }
    return s;
  }
  ConstructionManager& cm() { return *world_.constructionManager; }
};

TEST_F(Demolition, HouseWithFloorsIsWithdrawnAndRefundedAQuarter) {
  const StructurePtr house = BuiltHouse(10, 10, 0, 2);
  // Ground floor plus two floors at 10 each make 30, and all of it must be withdrawn, not only the
  // 10 of the ground floor.
  ASSERT_EQ(city().Capacity, 30);
  const int money = city().Money;
  cm().DestroyStructure(house);
  EXPECT_EQ(city().Capacity, 0);
  // The refund is 2000 / 4 = 500; the two added floors do not raise it.
  EXPECT_EQ(city().Money, money + 2000 / 4);
  EXPECT_EQ(TileAt(10, 10).cellType, CellType::Empty);
  EXPECT_EQ(city().GetStructureFromPosition({10, 10}), nullptr);
  // The saved text must already equal a fresh writing of the live city, so the demolition has to
  // be saved by the time the call returns.
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
  EXPECT_EQ(PlayedEffects().back(), 1);
  Frames(1);
  EXPECT_TRUE(ObjectsNamed("k1.l1.v0").empty());  // floors went with the building
  // A second demolition of the same record changes nothing.
  cm().DestroyStructure(house);
  EXPECT_EQ(city().Money, money + 500);
}

TEST_F(Demolition, BurntTwoByTwoHouseLeavesDebrisOnItsAnchorOnly) {
  const StructurePtr house = BuiltHouse(10, 10, 1, 1);  // 2x2, 20 per floor
  // One ground floor and one added floor at 20 each.
  ASSERT_EQ(city().Capacity, 40);
  const int money = city().Money;
  house->needFireman = true;
  EventManager::Fires.push_back({house});
  cm().BurnStructure(EventManager::Fires.back());
  EventManager::Fires.clear();
  EXPECT_EQ(city().Capacity, 0);
  // Unlike a demolition, a fire pays nothing back.
  EXPECT_EQ(city().Money, money);
  EXPECT_EQ(TileAt(10, 10).cellType, CellType::Props);
  EXPECT_EQ(TileAt(10, 10).structure->name, "prop.4");
  // Only the anchor (10, 10) receives the debris prop; the other three cells of the footprint
  // become free for building.
  for (auto [x, z] : {std::pair{10, 11}, {11, 10}, {11, 11}})
    EXPECT_EQ(TileAt(x, z).cellType, CellType::Empty);
  ASSERT_EQ(city().PropsList.size(), 1u);
  EXPECT_EQ(city().PropsList[0].index, 4);
  EXPECT_EQ(city().GetStructureFromPosition({11, 11}), nullptr);
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
  EXPECT_EQ(PlayedEffects().back(), 5);
  ASSERT_FALSE(audio_->history().empty());
}

TEST_F(Demolition, BurningHouseLosesItsFireRecordFirst) {
  const StructurePtr house = BuiltHouse(4, 4, 0, 0);
  const StructurePtr other = BuiltHouse(8, 4, 0, 0);
  house->needFireman = other->needFireman = true;
  // The house is deliberately second in the list, so its fire has to be found by structure and not
  // by position. The other fire must stay.
  EventManager::Fires = {{other}, {house}};
  cm().DestroyStructure(house);
  ASSERT_EQ(EventManager::Fires.size(), 1u);
  EXPECT_EQ(EventManager::Fires[0].str, other);
}

TEST_F(Demolition, ServicesBankAndRoadRefunds) {
  LayRoad(3, 2);
  Order(7, 0, 0, 3, 3);
  Order(10, 0, 0, 4, 3);
  AdvanceClock(61s);
  Frames(2);
  ASSERT_EQ(city().Hospitals.size(), 1u);
  ASSERT_TRUE(city().Bank);
  cm().DestroyStructure(city().GetStructureFromPosition({3, 3}));
  EXPECT_TRUE(city().Hospitals.empty());
  // The bank was ordered at (4, 3) but is looked up at (5, 4): a cell of the footprint other than
  // the anchor finds the same record.
  cm().DestroyStructure(city().GetStructureFromPosition({5, 4}));
  EXPECT_FALSE(city().Bank);
  const int money = city().Money;
  cm().DestroyStructure(city().GetStructureFromPosition({3, 2}));
  // Integer division: 25 / 4 pays back 6.
  EXPECT_EQ(city().Money, money + 25 / 4);
}

TEST_F(Demolition, PendingBuildingGoesWithItsJobAndSite) {
  LayRoad(6, 5);
  Order(3, 0, 0, 6, 6);
  const int money = city().Money;
  cm().DestroyStructure(city().GetStructureFromPosition({6, 6}));
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_EQ(city().Power, 0);
  // An unfinished building is refunded at the same quarter, here 500. Power is 0 because it was
  // never credited, so the demolition must not subtract it either.
  EXPECT_EQ(city().Money, money + 2000 / 4);
  // Moving time on checks that nothing left of the order adds power or shows a site later.
  AdvanceClock(60s);
  Frames(2);
  EXPECT_TRUE(ObjectsNamed("site").empty());
  EXPECT_EQ(city().Power, 0);
}

TEST_F(Demolition, PendingFloorGoesWithTheHouse) {
  const StructurePtr house = BuiltHouse(10, 10, 0, 0);
  cm().KatEkle(house);
  ASSERT_EQ(ObjectsNamed("site").size(), 1u);
  cm().DestroyStructure(house);
  Frames(1);
  EXPECT_TRUE(ObjectsNamed("site").empty());
  EXPECT_TRUE(city().Constructions.empty());
  // BuiltHouse shows that a floor is done within 11 s, so after 20 s a job left behind would have
  // tried to add its floor to a house that is gone.
  AdvanceClock(20s);
  Frames(2);
  EXPECT_EQ(city().Capacity, 0);
}

TEST_F(Demolition, RemovingAPropClearsTheCellAndOneRecord) {
  world_.propsManager->PlaceProp(2, {7, 7});
  // The record is added by hand and names the same cell as the placed object. DestroyProp is given
  // only that cell, so it has to find both through it.
  city().PropsList.push_back({7, 7, 2});
  cm().DestroyProp({7, 7});
  EXPECT_EQ(TileAt(7, 7).cellType, CellType::Empty);
  EXPECT_TRUE(city().PropsList.empty());
  EXPECT_EQ(PlayedEffects().back(), 1);
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
  cm().DestroyProp({8, 8});  // a cell without a record is still cleared
  EXPECT_EQ(TileAt(8, 8).cellType, CellType::Empty);
}

}  // namespace
}  // namespace game::testing
