// Service coverage: nearest links within range, ties, parks, vehicles for open needs, links
// to buildings that are gone, and the needs panel's fire.
#include <gtest/gtest.h>

#include "city/data_manager.h"
#include "sim/event_manager.h"
#include "sim/resource_manager.h"
#include "sim/resource_needs_panel.h"
#include "sim/sim_fixture.h"

namespace game::testing {
namespace {

using R = ResourceManager;
using T = ResourceType;

// Places buildings on a grid and checks which service links, flags and vehicles follow.
// CalculateService is used in three ways: for one building and one service, for the whole city,
// and, through Finish, for a new service building that reaches out to the buildings around it.
// Only Finish passes director_, whose sent list records the vehicles, so a need must be open
// before Finish is called. Player and EventManager::Fires are shared static state.
class Coverage : public SimTest {
 protected:
  Player& city() { return *DataManager::PLAYER; }
  // A service building finishing as the completion does it: into its list, then the pass.
  StructurePtr Finish(T kind, int x, int z, int range) {
    auto s = Add(kind, x, z, range);
    // The service index is the kind's offset from kFirstServiceKind, so the service kinds must
    // stay in the same order as the indices: 0 is fire, 2 is health.
    R::CalculateService(x, z, int(kind) - kFirstServiceKind, s, director_);
    return s;
  }
};

TEST_F(Coverage, RangeIsInclusiveInStraightLineCells) {
  // The hospital's range of 5 decides, not the 10 given to the houses: offsets 3 and 4 give
  // exactly 5 and are served, 3 and 5 are not.
  auto hospital = Add(T::Health, 10, 10, 5);
  auto near = Add(T::Capacity, 13, 14, 10);  // exactly 5
  auto far = Add(T::Capacity, 13, 15, 10);   // about 5.83
  R::CalculateService(near, 2);
  R::CalculateService(far, 2);
  EXPECT_EQ(near->ClosestHospital, hospital);
  EXPECT_EQ(far->ClosestHospital, nullptr);
}

TEST_F(Coverage, TiesKeepTheFirstScannedOrTheCurrentLink) {
  auto first = Add(T::FireSafety, 0, 5, 6);
  Add(T::FireSafety, 10, 5, 6);
  auto house = Add(T::Capacity, 5, 5, 10);
  // Both stations are 5 cells away, so the one added first wins.
  R::CalculateService(house, 0);
  EXPECT_EQ(house->ClosestFireStation, first);
  Finish(T::FireSafety, 5, 10, 6);  // also 5 away
  EXPECT_EQ(house->ClosestFireStation, first);
  // At 4 cells this one is strictly nearer than the current 5, which is what it takes to replace a
  // link.
  auto nearer = Finish(T::FireSafety, 5, 9, 6);
  EXPECT_EQ(house->ClosestFireStation, nearer);
}

TEST_F(Coverage, NewStationOverABurningHouseSendsTheTruckFromTheNearerOne) {
  auto near = Add(T::FireSafety, 2, 0, 6);
  auto house = Add(T::Capacity, 0, 0, 10);
  R::CalculateService(house, 0);
  house->needFireman = true;
  // The new station is 4 away against 2 for the current one, so the link stays, but its pass still
  // answers the open need, with a truck from the linked station.
  Finish(T::FireSafety, 4, 0, 6);
  EXPECT_EQ(house->ClosestFireStation, near);
  ASSERT_EQ(director_->sent.size(), 1u);
  EXPECT_EQ(director_->sent[0], std::make_tuple(near, house, 0));
}

TEST_F(Coverage, NewParkMeetsAParkNeedAtOnceWithoutAVehicle) {
  auto house = Add(T::Capacity, 0, 0, 10);
  auto elsewhere = Add(T::Capacity, 20, 20, 10);
  house->needPark = elsewhere->needPark = true;
  // The icon is separate from the needPark flag, so the test sets both and the park's pass must
  // clear both. Icon numbers are not service indices: park is icon 5, fire is icon 2.
  house->panel->SetResource(5, true, house);
  Finish(T::Park, 3, 0, 4);
  EXPECT_TRUE(house->park);
  EXPECT_FALSE(house->needPark);
  EXPECT_FALSE(IconShown(house, 5));
  EXPECT_FALSE(elsewhere->park);
  EXPECT_TRUE(elsewhere->needPark);
  EXPECT_TRUE(director_->sent.empty());
}

TEST_F(Coverage, BurntStationStaysTheLinkUntilANearerOneComes) {
  auto station = Add(T::FireSafety, 3, 0, 6);
  auto house = Add(T::Capacity, 0, 0, 10);
  R::CalculateService();
  ASSERT_EQ(house->ClosestFireStation, station);
  // It burns down: out of the list and the structures; only the link holds the record.
  std::weak_ptr<Structure> record = station;
  city().RemoveServiceFrom({3, 0}, 0);
  // Has to come before station.reset(), because the erase finds the record by comparing with this
  // pointer.
  std::erase(city().Structures, station);
  station.reset();
  R::CalculateService();
  ASSERT_FALSE(record.expired());
  EXPECT_EQ(house->ClosestFireStation, record.lock());
  house->needFireman = true;
  // The new station is 5 away and the burnt one 3, so the old link still wins; the next one, at 1,
  // replaces it.
  auto farther = Finish(T::FireSafety, 0, 5, 6);
  EXPECT_EQ(house->ClosestFireStation, record.lock());
  EXPECT_EQ(std::get<0>(director_->sent.at(0)), record.lock());  // from the burnt station
  auto nearer = Finish(T::FireSafety, 1, 0, 6);
  EXPECT_EQ(house->ClosestFireStation, nearer);
  EXPECT_NE(farther, nearer);
}

TEST_F(Coverage, OfficesGetNoParkNorCollectorAndAHouseGetsAllFive) {
  Add(T::FireSafety, 1, 0, 6);
  Add(T::Security, 0, 1, 6);
  Add(T::Health, 1, 1, 6);
  Add(T::Park, 2, 0, 4);
  Add(T::Collector, 0, 2, 9);
  auto house = Add(T::Capacity, 0, 0, 10);
  // The office lies 2 cells from both the park and the collector, well within their ranges, so
  // only its kind can keep them from serving it.
  auto office = Add(T::Office, 2, 2, 10);
  for (int i = 0; i < 5; ++i) {
    R::CalculateService(house, i);
    R::CalculateService(office, i);
  }
  EXPECT_TRUE(house->ClosestFireStation && house->ClosestPoliceStation && house->ClosestHospital &&
              house->ClosestCollector && house->park);
  EXPECT_TRUE(office->ClosestFireStation && office->ClosestPoliceStation);
  EXPECT_FALSE(office->ClosestCollector || office->park);
}

TEST_F(Coverage, FullRecomputeLinksFireStationsToEveryBuildingButRoads) {
  auto station = Add(T::FireSafety, 1, 0, 6);
  auto hospital = Add(T::Health, 1, 1, 6);
  auto plant = Add(T::Power, 3, 0, 100);
  auto road = Add(T::Road, 0, 1, -1);
  auto office = Add(T::Office, 2, 2, 10);
  R::CalculateService();
  EXPECT_EQ(plant->ClosestFireStation, station);
  EXPECT_EQ(hospital->ClosestFireStation, station);
  EXPECT_EQ(road->ClosestFireStation, nullptr);
  // A station linked to itself would own its own record through the shared pointer and never be
  // freed.
  EXPECT_EQ(station->ClosestFireStation, nullptr);  // no ring of records
  EXPECT_EQ(office->ClosestHospital, nullptr);
  EXPECT_EQ(plant->ClosestPoliceStation, nullptr);
}

TEST_F(Coverage, FireIconStartsOneFireAndPutsItOut) {
  auto house = Add(T::Capacity, 0, 0, 10);
  auto other = Add(T::Capacity, 1, 0, 10);
  other->panel->SetResource(2, false, other);  // no fire: nothing to put out
  EXPECT_TRUE(EventManager::Fires.empty());
  house->panel->SetResource(2, true, house);
  // Repeating the call must not light a second fire: one entry and one effect are expected.
  house->panel->SetResource(2, true, house);
  ASSERT_EQ(EventManager::Fires.size(), 1u);
  EXPECT_EQ(EventManager::Fires[0].str, house);
  EXPECT_EQ(FireEffects(house), 1);
  EXPECT_TRUE(IconShown(house, 2));
  house->panel->SetResource(2, false, house);
  EXPECT_TRUE(EventManager::Fires.empty());
  EXPECT_FALSE(IconShown(house, 2));
  // The entry in Fires and the icon go at once, but the effect is only expected to be gone after a
  // frame has run.
  Frames(1);
  EXPECT_EQ(FireEffects(house), 0);
}

}  // namespace
}  // namespace game::testing
