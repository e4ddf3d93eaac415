// A city with the real road pieces and traffic templates.
#include "tests/traffic/traffic_fixture.h"

#include <chrono>

#include "content/template_library.h"
#include "content/vehicles.h"
#include "engine/scene/scene_object.h"
#include "traffic/ai_agent.h"
#include "traffic/car_ai.h"
#include "traffic/road_helper.h"

namespace game::testing {

using namespace std::chrono_literals;

// Prepares a city for traffic in steps: SetUp puts the road pieces and templates into the content,
// StartTown opens the city, and the road and building helpers then fill it. CarRoute reads the
// structures on the cells, so their roads must be laid first. The live counts come from walking
// the scene, independent of the director's counters, which are shared between tests and so reset
// on both sides of each one.
void TrafficTest::SetUp() {
  CityTest::SetUp();
  AiDirector::ResetCounters();
  const auto& t = content::Templates();
  auto& pieces = content_.catalogue.classes.at(0).Leveller.at(0).Binalar;
  const char* names[] = {"road.straight", "road.dead_end", "road.corner", "road.three_way",
                         "road.four_way"};
  for (int i = 0; i < 5; ++i) pieces.at(i).prefab = t.Get(names[i]);
  for (const char* n : content::kWalkerTemplates) content_.walkers.push_back(t.Get(n));
  for (const char* n : content::kCarTemplates) content_.cars.push_back(t.Get(n));
  // An empty name still adds a null entry, so the templates after it keep their place in the list.
  for (const char* n : content::kServiceTemplates)
    content_.serviceVehicles.push_back(*n ? t.Get(n) : nullptr);
  content_.routeDot = t.Get("route.dot");
}

void TrafficTest::TearDown() {
  CityTest::TearDown();
  AiDirector::ResetCounters();
}

void TrafficTest::StartTown(int population) {
  StartCity();
  ClearProps();
  city().Population = population;
}

StructurePtr TrafficTest::Finished(int kind, int x, int z) {
  Order(kind, 0, 0, x, z);
  AdvanceClock(60s);
  Frames(2);
  return city().GetStructureFromPosition({x, z});
}

// Each axis steps by the sign of its difference, and both ends get a road: (2,3) to (12,3) lays
// eleven cells, and equal ends lay one. The loop stops only on meeting the end cell exactly.
void TrafficTest::RoadLine(int ax, int az, int bx, int bz) {
  const int dx = bx > ax ? 1 : bx < ax ? -1 : 0, dz = bz > az ? 1 : bz < az ? -1 : 0;
  for (int x = ax, z = az;; x += dx, z += dz) {
    LayRoad(x, z);
    if (x == bx && z == bz) break;
  }
}

std::vector<engine::Vec3> TrafficTest::CarRoute(const std::vector<GridPos3>& cells) {
  std::vector<GridPos3> world;
  for (const GridPos3& c : cells) world.push_back(World(c.x, c.z));
  auto* start =
      city().Tilemap(cells.front().x, cells.front().z).structure->GetComponent<RoadHelper>();
  auto* end = city().Tilemap(cells.back().x, cells.back().z).structure->GetComponent<RoadHelper>();
  // One cell gives no route: the start marker is chosen by the second cell and the end marker by
  // the last but one.
  if (!start || !end || cells.size() < 2) return {};
  Marker* spawn = start->GetCarSpawnMarker(world[1]);
  Marker* finish = end->GetCarEndMarker(world[world.size() - 2]);
  if (!spawn || !finish) return {};
  return director().GetCarPath(world, spawn->Position(), finish->Position());
}

int TrafficTest::LiveCars() const {
  int n = 0;
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    if (!o.destroying() && o.GetComponent<CarAI>()) ++n;
  });
  return n;
}

int TrafficTest::LiveWalkers() const {
  int n = 0;
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    if (!o.destroying() && o.GetComponent<AiAgent>()) ++n;
  });
  return n;
}

}  // namespace game::testing
