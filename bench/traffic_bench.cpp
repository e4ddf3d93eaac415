// The traffic: one frame of a full city with 100 cars and 100 walkers (physics included), one
// physics step of that city, one trip's graph built and searched, and an hour of the traffic
// town (the long soak).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/bench_city.h"
#include "city/data_manager.h"
#include "city/save_file.h"
#include "construction/construction_manager.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "scenes/city_content.h"
#include "scenes/city_world.h"
#include "scenes/full_city.h"
#include "scenes/traffic_town.h"
#include "traffic/ai_director.h"
#include "traffic/car_controller.h"
#include "traffic/road_helper.h"

namespace {

using namespace game;
using bench::BenchCity;
using bench::kNow;
using namespace std::chrono_literals;

void BM_TrafficFrameFullCity(benchmark::State& state) {
  const int traffic = int(state.range(0));
  Player city = FullCity(kNow);
  city.Population = traffic * 10;  // room for that many of each
  BenchCity b("pomerin-bench-traffic", &city);
  if (!b.content) {
    state.SkipWithError("no content");
    return;
  }
  engine::log::SetCapture(nullptr);
  AiDirector& ai = *b.world.aiDirector;
  for (int i = 0; i < 80 && (AiDirector::SpawnedCar < traffic || AiDirector::SpawnedAI < traffic);
       ++i) {
    ai.SpawnAllCars();
    ai.SpawnAllAgents();
    b.Frames(10);  // cars wait for a free spot, then drive off
  }
  int cars = 0, walkers = 0;
  for (auto _ : state) b.Frames(1);
  cars = AiDirector::SpawnedCar;
  walkers = AiDirector::SpawnedAI;
  state.counters["cars"] = cars;
  state.counters["walkers"] = walkers;
}
BENCHMARK(BM_TrafficFrameFullCity)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// One physics step of the full city with no traffic: mostly the check of its thousand
// unmoved colliders against what Bullet holds.
void BM_PhysicsStepFullCity(benchmark::State& state) {
  const Player city = FullCity(kNow);
  BenchCity b("pomerin-bench-physics", &city);
  if (!b.content) {
    state.SkipWithError("no content");
    return;
  }
  engine::PhysicsWorld& physics = b.e->physics();
  for (auto _ : state) physics.Step(b.e->time().fixedDeltaTime);
}
BENCHMARK(BM_PhysicsStepFullCity)->Unit(benchmark::kMicrosecond);

// Graph and search of one car trip along a row of the full city: 10 and 31 road cells.
void BM_CarTripGraph(benchmark::State& state) {
  const Player city = FullCity(kNow);
  BenchCity b("pomerin-bench-trip", &city);
  if (!b.content) {
    state.SkipWithError("no content");
    return;
  }
  AiDirector& ai = *b.world.aiDirector;
  const int cells = int(state.range(0));
  std::vector<GridPos3> path;
  for (int x = 0; x < cells; ++x) path.push_back({x * 2, 0, 6});
  auto* start = DataManager::PLAYER->Tilemap(0, 3).structure->GetComponent<RoadHelper>();
  auto* end = DataManager::PLAYER->Tilemap(cells - 1, 3).structure->GetComponent<RoadHelper>();
  const engine::Vec3 from = start->GetCarSpawnMarker(path[1])->Position();
  const engine::Vec3 to = end->GetCarEndMarker(path[path.size() - 2])->Position();
  std::size_t length = 0;
  for (auto _ : state) {
    const auto route = ai.GetCarPath(path, from, to);
    length = route.size();
    benchmark::DoNotOptimize(route.data());
  }
  state.counters["waypoints"] = double(length);
}
BENCHMARK(BM_CarTripGraph)->Arg(10)->Arg(31)->Unit(benchmark::kMicrosecond);

// An hour in the traffic town: the long version of the traffic soak. Counts the ordinary
// cars that drove and how many of those the blocked-car rule removed.
void BM_TrafficTownHour(benchmark::State& state) {
  for (auto _ : state) {
    BenchCity b("pomerin-bench-soak", nullptr);
    if (!b.content) {
      state.SkipWithError("no content");
      return;
    }
    for (const Props& p : DataManager::PLAYER->PropsList) {
      b.e->scene().Destroy(DataManager::PLAYER->Tilemap(p.x, p.z).structure);
      DataManager::PLAYER->Tilemap(p.x, p.z) = Tile();
    }
    DataManager::PLAYER->PropsList.clear();
    OrderTrafficTown(*b.world.constructionManager);
    b.clock->Advance(120s);
    b.Frames(60);
    std::vector<std::string> lines;
    engine::log::SetCapture(&lines);
    std::vector<engine::ObjectHandle> drove;
    const engine::SceneObject& cars = *b.world.aiDirector->CarParent;
    for (int f = 0; f < 60 * 60 * 60; ++f) {
      DataManager::PLAYER->Population = TrafficTown().population;
      b.Frames(1);
      for (const engine::SceneObject* car : cars.children())
        if (const auto* c = car->GetComponent<CarController>();
            c && c->spawned && std::find(drove.begin(), drove.end(), car->handle()) == drove.end())
          drove.push_back(car->handle());
    }
    engine::log::SetCapture(nullptr);
    int removed = 0, driving = 0;
    for (const std::string& l : lines) removed += l.find("Destroying : ") != std::string::npos;
    for (const auto& h : drove) driving += bool(h);
    state.counters["drove"] = double(drove.size());
    state.counters["removed"] = removed;
    state.counters["still_driving"] = driving;
    state.counters["alive_at_end"] = AiDirector::SpawnedCar;
  }
}
BENCHMARK(BM_TrafficTownHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
