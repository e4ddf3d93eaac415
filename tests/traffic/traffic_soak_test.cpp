// Ten minutes of traffic in the traffic town: ordinary cars that start driving reach their
// offices and homes (the few others are removed by the blocked-car rule), no car leaves the
// road, and the director's counters always match the walkers and cars alive.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "scenes/traffic_town.h"
#include "tests/traffic/traffic_fixture.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Runs the traffic town for a long stretch and judges it by independent evidence. Every frame the
// director's counters are compared with the children of its two parent objects, and each driving
// car's position is mapped back to a tile. Handles remember which ordinary cars drove, and the
// captured log tells afterwards how many were removed, so arrivals are worked out by subtraction
// once the loop is over.
int LiveChildren(const engine::SceneObject& parent) {
  int n = 0;
  for (const engine::SceneObject* c : parent.children()) n += !c->destroying();
  return n;
}

TEST_F(TrafficTest, TenMinutesInTheTrafficTown) {
  StartTown();
  OrderTrafficTown(*world_.constructionManager);
  AdvanceClock(120s);
  Frames(60);
  ASSERT_EQ(city().Capacity, 100);
  ASSERT_GT(city().Office, 0);
  const int population = TrafficTown().population;
  city().Population = population;
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  director().SpawnAllAgents();
  director().SpawnAllCars();

  std::vector<engine::ObjectHandle> started;  // ordinary cars seen driving
  int offRoad = 0, counterMismatches = 0, mostCars = 0;
  const engine::SceneObject& cars = *director().CarParent;
  const engine::SceneObject& walkers = *director().PedestrianParent;
  const int frames = 10 * 60 * 60;
  for (int f = 0; f < frames; ++f) {
    // Written again before every frame so that the simulation can't shift the figure the car limit
    // is checked against at the end.
    city().Population = population;
    Frames(1);
    counterMismatches += AiDirector::SpawnedCar != LiveChildren(cars);
    counterMismatches += AiDirector::SpawnedAI != LiveChildren(walkers);
    mostCars = std::max(mostCars, AiDirector::SpawnedCar);
    for (const engine::SceneObject* car : cars.children()) {
      const auto* drive = car->GetComponent<CarController>();
      // A car still waiting for a free spot has not entered the road, so its position is not
      // judged.
      if (!drive || !drive->spawned) continue;
      if (car->GetComponent<CarAI>()->ServiceIndex == -1 &&
          std::find(started.begin(), started.end(), car->handle()) == started.end())
        started.push_back(car->handle());
      const engine::Vec3 p = car->position();
      // Cells are 2 wide and centred on even coordinates: 5.66 gives 6.66 / 2 = 3.33, cell 3. The
      // floor matters below zero, where -1.2 gives -0.1 and must become -1, while a plain cast
      // would make it cell 0.
      const int x = int(std::floor((p.x + 1) / 2)), z = int(std::floor((p.z + 1) / 2));
      const bool onRoad = city().Tilemap.Contains(x, z) &&
                          TileAt(x, z).cellType == CellType::Road && p.y > 0 && p.y < 0.2f;
      offRoad += !onRoad;
    }
  }
  engine::log::SetCapture(nullptr);
  int removed = 0;
  for (const std::string& l : lines) removed += l.find("Destroying : ") != std::string::npos;
  int stillDriving = 0;
  for (const auto& h : started) stillDriving += bool(h);
  const int finished = int(started.size()) - stillDriving;
  const int arrived = finished - removed;
  std::printf(
      "traffic soak: %zu ordinary cars drove, %d arrived, %d removed when blocked, %d "
      "still driving; at most %d cars at once\n",
      started.size(), arrived, removed, stillDriving, mostCars);
  EXPECT_GT(finished, 40);
  // Nine in ten must arrive, in whole numbers: with 46 finished and 3 removed, 43 arrived, and 430
  // against 414 passes.
  EXPECT_GE(arrived * 10, finished * 9);
  EXPECT_EQ(offRoad, 0);
  EXPECT_EQ(counterMismatches, 0);
  EXPECT_LE(mostCars, population / 10);
}

}  // namespace
}  // namespace game::testing
