// Walkers and cars: walking pace and arrival, the steering dead zone, the arrival distances,
// the blocked-car rule, the free-spot check, crossings letting cars through one at a time,
// and service vehicles clearing the need they came for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "construction/construction_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"
#include "sim/resource_needs_panel.h"
#include "tests/traffic/traffic_fixture.h"
#include "traffic/ai_agent.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"
#include "traffic/route_trail.h"
#include "traffic/smart_road.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(TrafficTest, AWalkerArrivesAfterAboutFourAndThreeQuarterSeconds) {
  StartTown();
  engine::ObjectTemplate t("walker");
  t.Add<AiAgent>();
  engine::SceneObject& w = engine_->scene().Instantiate(t, {0, 0.05f, 0}, 0);
  AiDirector::SpawnedAI = 1;
  w.GetComponent<AiAgent>()->Initialize({{0, 0, 0}, {1, 0, 0}});
  const engine::ObjectHandle h = w.handle();
  Frames(60 * 47 / 10);  // 4.7 s: 0.06 short of the waypoint
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->position().x, 0.94f, 0.01f);
  EXPECT_FLOAT_EQ(h->position().y, 0.05f);
  EXPECT_EQ(AiDirector::SpawnedAI, 1);
  Frames(6);  // 4.8 s
  EXPECT_FALSE(h);
  EXPECT_EQ(AiDirector::SpawnedAI, 0);
}

TEST(CarSteering, FiveDegreesEachSideDriveStraightOn) {
  struct Case {
    float bearing;
    Vec2 drive;
  };
  const Case cases[] = {{4, {0, 1}}, {-4, {0, 1}}, {5, {0, 1}}, {6, {1, 1}}, {-6, {-1, 1}}};
  for (const Case& c : cases) EXPECT_EQ(CarAI::DriveFor(c.bearing, 5), c.drive) << c.bearing;
}

// A bare driver with a recording listener, on a car that never moves by itself.
class Driver : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    engine::ObjectTemplate t("driver");
    t.Add<CarAI>();
    car = &engine_->scene().Instantiate(t, {0, 0, 0}, 0);
    ai = car->GetComponent<CarAI>();
    ai->OnDrive = [this](Vec2 v) { drives.push_back(v); };
    AiDirector::SpawnedCar = 1;
  }
  engine::SceneObject* car = nullptr;
  CarAI* ai = nullptr;
  std::vector<Vec2> drives;
};

TEST_F(Driver, TurnsOnlyForTargetsOutsideTheDeadZone) {
  for (float degrees : {4.f, 6.f, -6.f}) {
    const float r = glm::radians(degrees);
    ai->SetPath({{0, 0, 0}, {10 * std::sin(r), 0, 10 * std::cos(r)}, {0, 0, 20}});
    car->SetYaw(0);  // facing +z, the target at `degrees` to the right
    ai->index = 1;
    ai->currentTargetPosition = ai->path[1];
    drives.clear();
    Frames(1);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.back(), CarAI::DriveFor(degrees, 5)) << degrees;
  }
  EXPECT_EQ(drives.back(), Vec2(-1, 1));
}

TEST_F(Driver, IntermediateWaypointsCountWithinAThirdTheLastWithinATenth) {
  ai->SetPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  EXPECT_EQ(ai->index, 0);
  Frames(1);  // standing on the first waypoint
  EXPECT_EQ(ai->index, 1);
  car->SetPosition({0, 0, 0.69f});
  Frames(1);
  EXPECT_EQ(ai->index, 1);
  car->SetPosition({0, 0, 0.72f});
  Frames(1);
  EXPECT_EQ(ai->index, 2);
  car->SetPosition({0, 0, 1.89f});
  Frames(1);
  EXPECT_EQ(ai->index, 2);
  const engine::ObjectHandle h = car->handle();
  car->SetPosition({0, 0, 1.91f});
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(AiDirector::SpawnedCar, 0);
}

TEST_F(Driver, ACarThatFellOffTheRoadGoes) {
  ai->SetPath({{0, 0, 0}, {0, 0, 1}});
  ai->ServiceIndex = 0;
  const engine::ObjectHandle h = car->handle();
  car->SetPosition({0, -1.5f, 0});
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(AiDirector::SpawnedCar, 0);
}

TEST_F(Driver, AHeldCarSendsNoThrottleAndDoesNotArrive) {
  ai->SetPath({{0, 0, 0}, {0, 0, 1}});
  ai->SetStop(true);
  ai->ServiceIndex = 2;  // not removed for waiting
  Frames(30);
  EXPECT_EQ(ai->index, 0);
  EXPECT_EQ(drives.back(), Vec2(0, 0));
  ai->SetStop(false);
  EXPECT_EQ(ai->stopTimer, 0);
}

// Real cars on a street: one parked ahead, one behind it within its look-ahead ray.
class Queue : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    RoadLine(2, 3, 12, 3);
    Frames(60);
  }
  // A car of the template at x, driving east along the eastbound lane toward x + 6.
  engine::SceneObject& Car(const TemplatePtr& t, float x) {
    engine::SceneObject& c =
        engine_->scene().Instantiate(*t, {x, 0.04f, 5.66f}, 0, director().CarParent.get());
    c.GetComponent<CarAI>()->SetPath(
        {{x, 0.04f, 5.66f}, {x + 3, 0.04f, 5.66f}, {x + 6, 0.04f, 5.66f}});
    ++AiDirector::SpawnedCar;
    return c;
  }
};

TEST_F(Queue, ABlockedOrdinaryCarGoesAfterTwoAndAHalfSecondsAFireEngineWaits) {
  engine::SceneObject& ahead = Car(content_.cars[0], 10);
  ahead.GetComponent<CarAI>()->SetStop(true);
  ahead.GetComponent<CarAI>()->ServiceIndex = 1;  // parked for good
  Frames(2);
  const engine::ObjectHandle car = Car(content_.cars[1], 9.44f).handle();
  const engine::ObjectHandle engine = Car(content_.serviceVehicles[0], 9.44f).handle();
  engine->SetPosition({9.44f, 0.04f, 5.66f});
  engine->GetComponent<CarAI>()->ServiceIndex = 0;
  Frames(2);
  ASSERT_TRUE(car->GetComponent<CarController>()->spawned);
  Frames(60 * 24 / 10);  // 2.4 s
  EXPECT_TRUE(car);
  EXPECT_TRUE(car && car->GetComponent<CarAI>()->collisionStop);
  Frames(12);
  EXPECT_FALSE(car);
  EXPECT_TRUE(engine);
  EXPECT_EQ(AiDirector::SpawnedCar, 2);
  // The fire engine takes the freed spot and waits behind the parked car as long as it takes.
  Frames(60 * 5);
  ASSERT_TRUE(engine);
  EXPECT_TRUE(engine->GetComponent<CarController>()->spawned);
  EXPECT_TRUE(engine->GetComponent<CarAI>()->collisionStop);
  EXPECT_EQ(AiDirector::SpawnedCar, 2);
}

TEST_F(Queue, ACarMadeOnTopOfADrivingCarWaitsHidden) {
  engine::SceneObject& parked = Car(content_.cars[0], 6);
  parked.GetComponent<CarAI>()->SetStop(true);
  parked.GetComponent<CarAI>()->ServiceIndex = 1;
  Frames(2);
  ASSERT_EQ(parked.tag, kCarTag);
  const engine::ObjectHandle car = Car(content_.cars[1], 6).handle();
  engine::SceneObject& truck = Car(content_.serviceVehicles[4], 6);
  truck.GetComponent<CarAI>()->ServiceIndex = 4;
  const engine::ObjectHandle service = truck.handle();
  Frames(2);
  EXPECT_EQ(car->tag, kUntaggedTag);
  EXPECT_FALSE(car->Find("Visual")->activeSelf());
  EXPECT_FALSE(car->GetComponent<engine::SphereCollider>()->enabled);
  EXPECT_FALSE(car->GetComponent<CarController>()->spawned);
  Frames(60 * 2);
  EXPECT_FALSE(car);  // the ordinary car gave up after 2 s
  ASSERT_TRUE(service);
  EXPECT_FALSE(service->GetComponent<CarController>()->spawned);
  engine_->scene().Destroy(parked);
  --AiDirector::SpawnedCar;
  Frames(20);  // the next check, at most 0.25 s later, finds the spot free
  EXPECT_TRUE(service->GetComponent<CarController>()->spawned);
  EXPECT_EQ(service->tag, kCarTag);
  EXPECT_TRUE(service->Find("Visual")->activeSelf());
}

// The crossing's own rules, with cars entering and leaving its trigger by hand.
class Crossing : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    engine::ObjectTemplate t("crossing");
    t.Add<SmartRoad>();
    road = engine_->scene().Instantiate(t, {0, 0, 0}, 0).GetComponent<SmartRoad>();
  }
  CarAI& Car(int waypoints = 3) {
    engine::ObjectTemplate t("car");
    t.tag = kCarTag;
    t.Add<engine::SphereCollider>();
    t.Add<CarAI>([](CarAI& ai) { ai.ServiceIndex = 0; });
    engine::SceneObject& o = engine_->scene().Instantiate(t, {50, 0, 50}, 0);
    CarAI& ai = *o.GetComponent<CarAI>();
    std::vector<Vec3> path;
    for (int i = 0; i < waypoints; ++i) path.push_back({50.f + 10 * i, 0, 50});
    ai.SetPath(path);
    return ai;
  }
  engine::Collider& Body(CarAI& ai) { return *ai.object().GetComponent<engine::SphereCollider>(); }
  SmartRoad* road = nullptr;
};

TEST_F(Crossing, QueuedCarsCrossOneAtATimeInTheirOrder) {
  CarAI& a = Car();
  CarAI& b = Car();
  CarAI& c = Car();
  for (CarAI* car : {&a, &b, &c}) road->OnTriggerEnter(Body(*car));
  EXPECT_TRUE(a.Stop() && b.Stop() && c.Stop());
  Frames(1);
  EXPECT_FALSE(a.Stop());
  EXPECT_TRUE(b.Stop() && c.Stop());
  road->OnTriggerEnter(Body(a));  // the released car is not queued again
  Frames(3);
  EXPECT_FALSE(a.Stop());
  EXPECT_TRUE(b.Stop());
  road->OnTriggerExit(Body(a));
  Frames(1);
  EXPECT_FALSE(b.Stop());
  EXPECT_TRUE(c.Stop());
  engine_->scene().Destroy(b.object());  // removed while crossing: the next one goes
  Frames(2);
  EXPECT_FALSE(c.Stop());
  EXPECT_TRUE(road->trafficQueue.empty());
}

TEST_F(Crossing, ARemovedCrossingLetsItsQueueGo) {
  CarAI& a = Car();
  CarAI& b = Car();
  road->OnTriggerEnter(Body(a));
  road->OnTriggerEnter(Body(b));
  engine_->scene().Destroy(road->object());  // the piece was re-tiled
  Frames(1);
  EXPECT_FALSE(a.Stop());
  EXPECT_FALSE(b.Stop());
}

TEST_F(Crossing, ACarOnItsWayToItsLastWaypointPassesFreely) {
  CarAI& last = Car(2);
  last.index = 1;
  road->OnTriggerEnter(Body(last));
  EXPECT_FALSE(last.Stop());
  EXPECT_TRUE(road->trafficQueue.empty());
  // A collider that is not a car is ignored.
  engine::ObjectTemplate t("ball");
  t.Add<engine::SphereCollider>();
  road->OnTriggerEnter(*engine_->scene().Instantiate(t).GetComponent<engine::SphereCollider>());
  EXPECT_TRUE(road->trafficQueue.empty());
}

// A fire station and a burning house at the two ends of a street.
class ServiceCall : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    RoadLine(2, 3, 10, 3);
    station = Finished(5, 3, 4);
    house = Finished(1, 9, 4);
    ASSERT_TRUE(house && house->panel);
    Frames(60);
  }
  // Runs until the vehicles are gone (at most a minute of game time).
  void DriveUntilArrived() {
    for (int i = 0; i < 60 * 60 && AiDirector::SpawnedCar > 0; ++i) Frames(1);
    EXPECT_EQ(AiDirector::SpawnedCar, 0);
  }
  StructurePtr station, house;
};

TEST_F(ServiceCall, AFireEngineInTimePutsTheFireOut) {
  ResourceNeedsPanel& panel = *house->panel;
  house->needFireman = true;
  engine::ObjectTemplate flames("flames");
  panel.spawnedFire = engine_->scene().Instantiate(flames, &panel.object()).handle();
  panel.ResourceIcons[2]->SetActive(true);
  EventManager::Fires.push_back(Fire{house});
  director().SendServiceVehicle(station, house, 0);
  ASSERT_EQ(AiDirector::SpawnedCar, 1);
  DriveUntilArrived();
  EXPECT_FALSE(house->needFireman);
  EXPECT_FALSE(panel.spawnedFire);
  EXPECT_FALSE(panel.ResourceIcons[2]->activeSelf());
  EXPECT_TRUE(EventManager::Fires.empty());
}

TEST_F(ServiceCall, TheRouteAheadAndTheArrivalTimeShowWhileTheVehicleIsOnItsWay) {
  house->needMedic = true;
  director().SendServiceVehicle(station, house, 2);
  Frames(1);
  const RouteTrail* trail = nullptr;
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    if (auto* t = o.GetComponent<RouteTrail>()) trail = t;
  });
  ASSERT_TRUE(trail);
  const int dotsAtStart = trail->DotsShown();
  const float etaAtStart = trail->SecondsToArrival();
  EXPECT_GT(dotsAtStart, 2);
  EXPECT_GT(etaAtStart, 0);
  EXPECT_THAT(trail->label(), ::testing::MatchesRegex("Ambulance in [0-9]+ s"));
  Frames(120);  // two seconds down the street
  ASSERT_EQ(AiDirector::SpawnedCar, 1);
  EXPECT_LT(trail->DotsShown(), dotsAtStart);  // the road behind goes dark
  EXPECT_LT(trail->SecondsToArrival(), etaAtStart);

  DriveUntilArrived();
  bool left = false;  // neither dots nor the label outlive the trip
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    left = left || o.name == "RouteTrail" || o.name == "ArrivalLabel";
  });
  EXPECT_FALSE(left);
}

TEST_F(ServiceCall, AGarbageTruckClearsTheGarbageOnly) {
  house->needCollector = true;
  house->needMedic = true;
  house->panel->ResourceIcons[6]->SetActive(true);
  director().SendServiceVehicle(station, house, 4);
  DriveUntilArrived();
  EXPECT_FALSE(house->needCollector);
  EXPECT_FALSE(house->panel->ResourceIcons[6]->activeSelf());
  EXPECT_TRUE(house->needMedic);
}

TEST_F(ServiceCall, ABuildingGoneOnTheWayKeepsNothingAndTheVehicleGoes) {
  house->needPolice = true;
  director().SendServiceVehicle(station, house, 1);
  Frames(30);
  world_.constructionManager->DestroyStructure(house);
  DriveUntilArrived();
  EXPECT_TRUE(house->needPolice);  // the record the vehicle held is not touched
}

}  // namespace
}  // namespace game::testing
