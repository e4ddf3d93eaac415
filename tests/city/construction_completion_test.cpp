// Completion of construction jobs and the countdown on the site marker.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/construction_timer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Follows construction jobs from the order to the finished building, and the countdown shown
// meanwhile. A test lays a road, places an order, moves the fake clock past the job's end and
// steps frames; moving the clock alone completes nothing, because the marker's countdown looks at
// it during a frame. Completion then swaps the marker for the building or adds a floor, updates
// the totals or service lists and removes the job.
TEST(CountdownText, ShowsHoursMinutesAndSecondsThatAreAtLeastOne) {
  // Whole days are dropped and not turned into hours, so 86400 + 7200 + 180 s shows 2h3m.
  // Fractions are cut, which makes 59.9 show 59s, and zero or less shows nothing.
  const std::pair<double, const char*> cases[] = {
      {3600 + 5 * 60 + 3, "1h5m3s"}, {2 * 3600 + 10, "2h10s"}, {45, "45s"},     {0, ""},
      {86400 + 2 * 3600 + 3 * 60, "2h3m"}, {59.9, "59s"},     {-5, ""},         {600, "10m"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text) << seconds;
}

class Completion : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
  }
  // Returns the first marker, or null when none stands, so it suits tests with one job at a time.
  engine::SceneObject* Site() {
    auto sites = ObjectsNamed("site");
    return sites.empty() ? nullptr : sites.front();
  }
  // A one-floor office at (10, 10), beside a road, built through.
  StructurePtr FinishedOffice() {
    LayRoad(10, 9);
    Order(2, 1, 0, 10, 10);
    // This variant takes 45 s, so 46 s is just past its end.
    AdvanceClock(std::chrono::seconds(46));
    Frames(2);
    return city().Structures.back();
  }
};

TEST_F(Completion, HouseFinishesIntoEveryFootprintCell) {
  LayRoad(2, 1);
  Order(1, 1, 1, 2, 2);  // 2x2 house of 20, road at z - 1 of its anchor
  ASSERT_EQ(city().Constructions.size(), 1u);
  engine::SceneObject* site = Site();
  ASSERT_NE(site, nullptr);
  // The timer belongs to the marker and goes with it, so it is read only before the job completes.
  auto* timer = site->GetComponent<ConstructionTimer>();
  AdvanceClock(10s);
  Frames(1);
  // 10 of 40 s have passed, which leaves 30 s and fills 10 / 40 = 0.25 of the bar.
  EXPECT_EQ(timer->timeText->text, "30s");
  EXPECT_FLOAT_EQ(timer->timeImage->fillAmount, 0.25f);
  AdvanceClock(31s);
  Frames(2);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_EQ(city().Capacity, 20);
  const Structure& house = *city().Structures.back();
  EXPECT_FALSE(house.construction);
  EXPECT_EQ(house.y_rotation, 180);
  EXPECT_EQ(house.xPositions, (std::vector<int>{2, 2, 3, 3}));
  EXPECT_TRUE(house.panel);
  engine::SceneObject* built = TileAt(2, 2).structure.get();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->name, "k1.l1.v1");
  // The building stands at the centre of its footprint: cells 2 and 3 lie at 4 and 6 in the world,
  // and their middle is 5.
  EXPECT_EQ(built->position(), engine::Vec3(5, 0, 5));
  for (auto [x, z] : {std::pair{2, 3}, {3, 2}, {3, 3}}) EXPECT_EQ(TileAt(x, z).structure.get(), built);
  EXPECT_EQ(Site(), nullptr);
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{0, 0, 2}));  // road, house, completion
}

// The text is rebuilt only when its whole seconds change: each step of the clock must show on
// the very next frame, and so must a countdown given a new end.
TEST_F(Completion, CountdownTextFollowsTheClockFrameByFrame) {
  LayRoad(2, 1);
  Order(1, 1, 1, 2, 2);  // 40 s
  auto* timer = Site()->GetComponent<ConstructionTimer>();
  // The 0 s step checks that a frame without clock movement keeps the text. The steps add up to 39
  // of the 40 s, hence the final 1s.
  const std::pair<std::chrono::seconds, const char*> steps[] = {
      {0s, "40s"}, {1s, "39s"}, {0s, "39s"}, {1s, "38s"}, {37s, "1s"}};
  for (auto [step, text] : steps) {
    AdvanceClock(step);
    Frames(1);
    EXPECT_EQ(timer->timeText->text, text) << "after " << step.count() << " s more";
  }
  // One second was left, so an end 60 s later leaves 61 s.
  StartCountdown(*Site(), timer->startTime, timer->endingTime + 60s, timer->dataManager);
  Frames(1);
  EXPECT_EQ(timer->timeText->text, "1m1s");
}

TEST_F(Completion, PoliceStationJoinsItsServiceList) {
  LayRoad(8, 7);
  Order(6, 0, 0, 8, 8);
  AdvanceClock(31s);
  Frames(2);
  ASSERT_EQ(city().PoliceStations.size(), 1u);
  EXPECT_EQ(city().PoliceStations[0], city().Structures.back());
  // A station's amount is its range, so it must not be booked to any of the four totals.
  EXPECT_EQ(city().Capacity + city().Office + city().Power + city().Water, 0);
}

TEST_F(Completion, OfficeFloorRaisesTheFloorCountAndTheJobsOnce) {
  StructurePtr office = FinishedOffice();
  office->KatSayisi = 2;  // as if two floors had been built
  world_.constructionManager->KatEkle(office);
  EXPECT_TRUE(office->katYukseltme);
  engine::SceneObject* site = Site();
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->position(), engine::Vec3(20, 2, 20));
  AdvanceClock(11s);
  Frames(2);
  EXPECT_EQ(office->KatSayisi, 3);
  EXPECT_FALSE(office->katYukseltme);
  EXPECT_EQ(city().Office, 10);  // the base and the one floor built here, 5 each
  engine::SceneObject* building = TileAt(10, 10).structure.get();
  // The count was raised to 2 by hand without creating floor objects, so the floor built here is
  // the only child. Its height, 3, is the new count.
  ASSERT_EQ(building->children().size(), 1u);
  EXPECT_EQ(building->children()[0]->position(), engine::Vec3(20, 3, 20));
  EXPECT_TRUE(city().Constructions.empty());
}

TEST_F(Completion, NewFloorSwitchesOffTheRoofOfTheOneBelow) {
  StructurePtr office = FinishedOffice();
  for (int floor = 0; floor < 2; ++floor) {
    world_.constructionManager->KatEkle(office);
    AdvanceClock(11s);
    Frames(2);
  }
  ASSERT_EQ(office->KatSayisi, 2);
  engine::SceneObject* building = TileAt(10, 10).structure.get();
  ASSERT_EQ(building->children().size(), 2u);
  EXPECT_FALSE(building->children()[0]->Find("Roof")->activeSelf());
  EXPECT_TRUE(building->children()[1]->Find("Roof")->activeSelf());
}

// Does not start the city in SetUp, because the job length in content_ has to change before
// StartCity wires the world.
class ZeroLengthJob : public CityTest {};

TEST_F(ZeroLengthJob, CompletesOnTheFirstFrameAfterTheOrder) {
  content_.catalogue.classes[8].Leveller[0].LengthSeconds = 0;
  StartCity();
  LayRoad(4, 5);
  Order(8, 0, 0, 4, 6);
  AdvanceClock(1s);
  Frames(1);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_EQ(city().Parks.size(), 1u);
}

TEST_F(ZeroLengthJob, ShowsAFullBarNotNaNInTheFrameOfTheOrder) {
  content_.catalogue.classes[8].Leveller[0].LengthSeconds = 0;
  StartCity();
  LayRoad(4, 5);
  Order(8, 0, 0, 4, 6);
  auto sites = ObjectsNamed("site");
  ASSERT_EQ(sites.size(), 1u);
  auto* timer = sites[0]->GetComponent<ConstructionTimer>();
  Frames(1);  // the clock has not moved: no time has passed of no time
  // Elapsed time over length would be 0 / 0 here, which is NaN in floating point.
  EXPECT_EQ(timer->fillAmmount, 1.f);
  EXPECT_EQ(timer->timeImage->fillAmount, 1.f);
}

TEST_F(Completion, JobOfADemolishedBuildingBringsNothingBack) {
  LayRoad(12, 11);
  Order(1, 0, 0, 12, 12);
  // Copied by value, since demolition removes the entry from the list; the shared pointer below
  // likewise keeps the record alive.
  const Construction job = city().Constructions.front();
  const StructurePtr pending = city().Structures.back();
  const int money = city().Money;
  world_.constructionManager->DestroyStructure(pending);
  EXPECT_TRUE(city().Constructions.empty());  // the job went with its building
  // Money was read after the order, so the difference is the refund alone: a quarter of the cost,
  // rounded down to 250.
  EXPECT_EQ(city().Money, money + 1001 / 4);
  world_.dataManager->FinishConstruction(job);  // a stale copy completing anyway
  AdvanceClock(60s);
  Frames(2);
  EXPECT_EQ(city().Capacity, 0);
  EXPECT_EQ(city().GetStructureFromPosition({12, 12}), nullptr);
  EXPECT_EQ(TileAt(12, 12).cellType, CellType::Empty);
  EXPECT_EQ(Site(), nullptr);
}

}  // namespace
}  // namespace game::testing
