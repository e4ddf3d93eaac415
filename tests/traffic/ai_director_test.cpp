// The traffic director: the population limit, the car switch, the shortest car trip, where
// walkers start, what a service call changes on its vehicle, and the spawn timers.
#include "traffic/ai_director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "construction/construction_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/traffic/traffic_fixture.h"
#include "traffic/ai_agent.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"

namespace game::testing {
namespace {

// A straight street along z = 3 from x = 2 to 16, with buildings on its north side.
class Street : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    RoadLine(2, 3, 16, 3);
    Frames(60);
  }
  engine::SceneObject* OnlyCar() {
    const auto& cars = director().CarParent->children();
    return cars.empty() ? nullptr : cars.back();
  }
};

TEST_F(Street, PopulationNineAllowsOnlyServiceVehicles) {
  auto house = Finished(1, 3, 4);
  auto office = Finished(2, 12, 4);
  city().Population = 9;
  director().SpawnAllAgents();
  director().SpawnAllCars();
  for (int i = 0; i < 5; ++i) {
    director().SpawnPedestrian();
    director().SpawnACar();
  }
  EXPECT_EQ(AiDirector::SpawnedAI, 0);
  EXPECT_EQ(AiDirector::SpawnedCar, 0);
  director().SendServiceVehicle(office, house, 1);
  EXPECT_EQ(AiDirector::SpawnedCar, 1);
  EXPECT_EQ(LiveCars(), 1);
}

TEST_F(Street, WithCarsSwitchedOffNoServiceVehicleIsSent) {
  auto house = Finished(1, 3, 4);
  auto station = Finished(2, 12, 4);
  city().Population = 100;
  director().SetSpawnCar(false);
  EXPECT_FALSE(director().CarParent->activeSelf());
  director().SendServiceVehicle(station, house, 0);
  director().SpawnACar();
  EXPECT_EQ(AiDirector::SpawnedCar, 0);
  EXPECT_EQ(LiveCars(), 0);
  director().SetSpawnCar(true);
  director().SendServiceVehicle(station, house, 0);
  EXPECT_EQ(AiDirector::SpawnedCar, 1);
}

// One house and one office: each is drawn for the other. At exactly 3 cells no car goes.
TEST_F(Street, AnOrdinaryCarTripIsLongerThanThreeCells) {
  auto house = Finished(1, 3, 4);
  auto office = Finished(2, 6, 4);
  city().Population = 100;
  EXPECT_FLOAT_EQ(AiDirector::distanceBetweenStructures(*house, *office), 3);
  director().SpawnAllCars();
  for (int i = 0; i < 10; ++i) director().SpawnACar();
  EXPECT_EQ(AiDirector::SpawnedCar, 0);
}

TEST_F(Street, ThreeAcrossAndOneAlongIsLongEnough) {
  LayRoad(6, 4);
  auto house = Finished(1, 3, 4);
  auto office = Finished(2, 6, 5);  // its road is the spur at (6, 4)
  city().Population = 100;
  EXPECT_NEAR(AiDirector::distanceBetweenStructures(*house, *office), std::sqrt(10.f), 1e-5f);
  director().SpawnAllCars();
  EXPECT_EQ(AiDirector::SpawnedCar, 2);
  EXPECT_EQ(LiveCars(), 2);
}

TEST_F(Street, AWalkerStartsAtWalkingHeightAndCountsOnce) {
  auto house = Finished(1, 3, 4);
  auto office = Finished(2, 12, 4);
  city().Population = 100;
  director().SpawnPedestrian();
  ASSERT_EQ(AiDirector::SpawnedAI, 1);
  const auto& walkers = director().PedestrianParent->children();
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_FLOAT_EQ(walkers[0]->position().y, 0.05f);
  const AiAgent* agent = walkers[0]->GetComponent<AiAgent>();
  EXPECT_TRUE(agent->moveFlag);
  EXPECT_EQ(agent->index, 1);
  EXPECT_GE(agent->pathToGo.size(), 2u);
}

TEST_F(Street, ServiceCallsSpeedUpEverythingButTheGarbageTruck) {
  auto house = Finished(1, 3, 4);
  auto station = Finished(2, 12, 4);
  struct Case {
    int index;
    float speed, torque;
  };
  for (const Case c : {Case{0, 2, 2.5f}, Case{1, 2, 2.5f}, Case{2, 2, 2.5f}, Case{4, 1, 1}}) {
    SCOPED_TRACE(c.index);
    director().SendServiceVehicle(station, house, c.index);
    engine::SceneObject* car = OnlyCar();
    ASSERT_NE(car, nullptr);
    const CarController& drive = *car->GetComponent<CarController>();
    const CarController& original = *content_.serviceVehicles[c.index]
                                         ->Build(engine_->scene(), nullptr)
                                         .GetComponent<CarController>();
    EXPECT_FLOAT_EQ(drive.maxSpeed, original.maxSpeed * c.speed);
    EXPECT_FLOAT_EQ(drive.torque, original.torque * c.torque);
    const CarAI& ai = *car->GetComponent<CarAI>();
    EXPECT_EQ(ai.ServiceIndex, c.index);
    EXPECT_EQ(ai.targetStr, house);
  }
}

// An anchor cell without a road beside it gets no traffic, even when another cell of the
// building's footprint touches the road.
TEST_F(Street, ABuildingReachesTheRoadOnlyFromItsAnchorCell) {
  auto office = Finished(2, 12, 4);
  Order(1, 1, 1, 1, 4);  // a 2 x 2 house on (1..2, 4..5): (2, 4) touches the street, (1, 4) not
  AdvanceClock(std::chrono::seconds(120));
  Frames(2);
  auto house = city().GetStructureFromPosition({1, 4});
  ASSERT_TRUE(house);
  city().Population = 100;
  director().SendServiceVehicle(office, house, 0);
  director().TrySpawningAnAgent(house, office);
  EXPECT_EQ(AiDirector::SpawnedCar + AiDirector::SpawnedAI, 0);
}

TEST_F(Street, AttemptsComeWhenTheTimersPassThreeAndFiveSeconds) {
  AiDirector& d = director();
  d.pedestrianTimer = d.carTimer = 0;
  Frames(180);  // 3 s exactly: not yet past
  EXPECT_GT(d.pedestrianTimer, 2.9f);
  Frames(2);
  EXPECT_LT(d.pedestrianTimer, 0.05f);  // the attempt found no trip and still restarted
  EXPECT_GT(d.carTimer, 3);
  Frames(120);
  EXPECT_LT(d.carTimer, 0.05f);
}

// When the scene starts: counters from zero, then a walker and a car per house and office
// (as far as the limit and the minimum trip length let them).
TEST_F(Street, TheSceneStartFillsTheStreetsFromZero) {
  auto house = Finished(1, 3, 4);
  Finished(2, 12, 4);
  Finished(2, 14, 4);
  city().Population = 100;
  AiDirector::SpawnedAI = AiDirector::SpawnedCar = 7;  // what a previous scene left
  director().Start();
  EXPECT_EQ(AiDirector::SpawnedAI, 3);
  EXPECT_EQ(AiDirector::SpawnedCar, 3);  // the house's trip and one from each office
  EXPECT_EQ(LiveWalkers(), 3);
  EXPECT_EQ(LiveCars(), 3);
}

}  // namespace
}  // namespace game::testing
