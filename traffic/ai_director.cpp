// The traffic director: spawning, limits, and the graphs of each trip.
#include "traffic/ai_director.h"

#include <algorithm>
#include <cmath>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"
#include "traffic/ai_agent.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"
#include "traffic/route_trail.h"
#include "traffic/road_helper.h"

namespace game {

using engine::Vec3;

namespace {

// The shortest trip an ordinary car makes, in cells: the distance within which need events
// spare a building, which the event manager shares.
constexpr float kDistanceMin = 3;
// Set once after spawning; AiAgent::Move then keeps the walker's own height, so the heights of the
// route's markers don't matter.
constexpr float kPedestrianHeight = 0.05f;

GridPos3 AnchorOf(const Structure& s) { return {s.anchorX(), 0, s.anchorZ()}; }
Vec3 AnchorPoint(const Structure& s) { return {float(s.anchorX()), 0, float(s.anchorZ())}; }

// Pending links of one piece, nearest target first; equal distances keep the markers' order.
void SortByDistance(AiDirector::Pending& pending) {
  // The sort has to be stable: the graph builders keep only the first two links, so the order of
  // ties decides which edges exist.
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
    return glm::distance(a.first, a.second) < glm::distance(b.first, b.second);
  });
}

}  // namespace

// A population of 57 allows 5 walkers and 5 ordinary cars; below 10 the limit is 0 and neither
// spawns.
int AiDirector::Limit() { return DataManager::PLAYER ? DataManager::PLAYER->Population / 10 : 0; }

// Anchors (0, 0) and (3, 4) are 5 cells apart.
float AiDirector::distanceBetweenStructures(const Structure& a, const Structure& b) {
  const float dx = float(a.anchorX() - b.anchorX()), dz = float(a.anchorZ() - b.anchorZ());
  return std::sqrt(dx * dx + dz * dz);
}

namespace {

// Counts the parent's direct children that carry the component, or 0 without a parent. Children
// being destroyed are left out because walkers and cars lower their counter when they ask to be
// destroyed.
template <class Kind>
int LiveChildren(const engine::ObjectHandle& parent) {
  int n = 0;
  if (const engine::SceneObject* p = parent.get())
    for (const engine::SceneObject* c : p->children())
      n += !c->destroying() && c->GetComponent<Kind>();
  return n;
}

}  // namespace

void AiDirector::Start() {
  // Counted from what is alive, not from zero: a previous scene's counts are stale, but the
  // service vehicles the event manager sent this frame to a restored city's needs are here.
  SpawnedAI = LiveChildren<AiAgent>(PedestrianParent);
  SpawnedCar = LiveChildren<CarAI>(CarParent);
  // The counters must be set before this, since the spawners compare them with Limit().
  SpawnAllAgents();
  SpawnAllCars();
}

void AiDirector::Update() {
  const float dt = engine().time().deltaTime;
  pedestrianTimer += dt;
  // The timer restarts from zero whether or not anything spawned, so a refused attempt waits out a
  // full cooldown before the next one.
  if (pedestrianTimer > pedestrianCooldown) {
    SpawnPedestrian();
    pedestrianTimer = 0;
  }
  carTimer += dt;
  if (carTimer > carCooldown) {
    SpawnACar();
    carTimer = 0;
  }
}

// Callers use dataManager without a further check once this returns true, so the test for it must
// stay here.
bool AiDirector::CityGuard() const {
  const Player* p = DataManager::PLAYER.get();
  return p && dataManager && p->Office != 0 && p->Capacity != 0 && p->Population != 0;
}

bool AiDirector::CoinFlip() { return engine().random().Range(0, 2) == 1; }

// One attempt per house, then one per office, each toward a random building of the other kind.
// TrySpawningAnAgent checks the limit on each attempt, so houses come first: with a limit of 5 and
// five walkers already out of houses, the offices add none.
void AiDirector::SpawnAllAgents() {
  if (!CityGuard()) return;
  for (const StructurePtr& house : dataManager->GetAllHouses())
    TrySpawningAnAgent(house, dataManager->GetRandomOffice());
  for (const StructurePtr& office : dataManager->GetAllOffices())
    TrySpawningAnAgent(office, dataManager->GetRandomHouse());
}

void AiDirector::SpawnAllCars() {
  if (!CityGuard()) return;
  for (const StructurePtr& house : dataManager->GetAllHouses()) {
    const StructurePtr office = dataManager->GetRandomOffice();
    // The distance must be strictly greater: a pair exactly 3 cells apart gets no car. The null
    // test has to precede the dereference.
    if (office && distanceBetweenStructures(*house, *office) > kDistanceMin)
      TrySpawningACar(house, office, -1);
  }
  for (const StructurePtr& office : dataManager->GetAllOffices()) {
    const StructurePtr house = dataManager->GetRandomHouse();
    if (house && distanceBetweenStructures(*office, *house) > kDistanceMin)
      TrySpawningACar(office, house, -1);
  }
}

// The limit and the switch are tested before any random pick is made. A null house or office is
// passed on as it is, because TrySpawningAnAgent turns it away.
void AiDirector::SpawnPedestrian() {
  if (!(SpawnedAI < Limit() && isSpawnPedestrian) || !CityGuard()) return;
  const bool fromOffice = CoinFlip();
  const StructurePtr house = dataManager->GetRandomHouse();
  const StructurePtr office = dataManager->GetRandomOffice();
  if (fromOffice)
    TrySpawningAnAgent(office, house);
  else
    TrySpawningAnAgent(house, office);
}

void AiDirector::SpawnACar() {
  if (SpawnedCar >= Limit() || !isSpawnCar || !CityGuard()) return;
  const bool fromOffice = CoinFlip();
  const StructurePtr house = dataManager->GetRandomHouse();
  const StructurePtr office = dataManager->GetRandomOffice();
  const StructurePtr start = fromOffice ? office : house, end = fromOffice ? house : office;
  // Unlike the walkers' case, both ends are checked here, because the distance test dereferences
  // them before TrySpawningACar can.
  if (start && end && distanceBetweenStructures(*start, *end) > kDistanceMin)
    TrySpawningACar(start, end, -1);
}

// Skips the city guard and the minimum distance. An index other than -1 also lifts the population
// limit in TrySpawningACar, but the car switch still applies.
void AiDirector::SendServiceVehicle(const StructurePtr& from, const StructurePtr& to, int index) {
  TrySpawningACar(from, to, index);
}

void AiDirector::SetSpawnPedestrian(bool on) {
  isSpawnPedestrian = on;
  if (PedestrianParent) PedestrianParent->SetActive(on);
}

void AiDirector::SetSpawnCar(bool on) {
  isSpawnCar = on;
  if (CarParent) CarParent->SetActive(on);
}

RoadHelper* AiDirector::HelperAt(int x, int z) {
  const Player* p = DataManager::PLAYER.get();
  // The bounds test must come before the tile is read; a cell off the map gives null, just like
  // one without a road piece.
  if (!p || !p->Tilemap.Contains(x, z)) return nullptr;
  const engine::SceneObject* piece = p->Tilemap(x, z).structure.get();
  return piece ? piece->GetComponent<RoadHelper>() : nullptr;
}

std::vector<GridPos3> AiDirector::RoadPath(GridPos3 startRoad, GridPos3 endRoad) const {
  // The search lists the cells from the end back to the start.
  const std::vector<Vec3> found = dataManager->GetPathBetween(startRoad, endRoad);
  std::vector<GridPos3> path;
  path.reserve(found.size());
  // Reversed so that path[0] is the start: cells found as (2,0,5), (1,0,5), (0,0,5) come out as
  // (0,0,5), (1,0,5), (2,0,5). The graph builders link each piece only to the one after it, so the
  // wrong order would give edges pointing backwards.
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    path.push_back({int(it->x), int(it->y), int(it->z)});
  return path;
}

AiDirector::TemplatePtr AiDirector::GetRandomPedestrian() {
  if (pedestrianPrefabs.empty()) return nullptr;
  return pedestrianPrefabs[engine().random().Range(0, int(pedestrianPrefabs.size()))];
}

// Goes from building to road cell, to the marker nearest the building, to a marker route between
// the two. Each failure returns before the counter is raised, so a trip that never starts takes no
// place in the limit.
void AiDirector::TrySpawningAnAgent(const StructurePtr& startStructure,
                                    const StructurePtr& endStructure) {
  if (!(SpawnedAI < Limit() && isSpawnPedestrian)) return;
  if (!startStructure || !endStructure || !dataManager) return;
  const GridPos3 startRoad = dataManager->GetRoad(AnchorOf(*startStructure));
  const GridPos3 endRoad = dataManager->GetRoad(AnchorOf(*endStructure));
  // An x of -1 is how GetRoad's result is read as no road for the building.
  if (startRoad.x == -1 || endRoad.x == -1) return;
  RoadHelper* startHelper = HelperAt(startRoad.x, startRoad.z);
  RoadHelper* endHelper = HelperAt(endRoad.x, endRoad.z);
  if (!startHelper || !endHelper) return;
  // The building's cell taken as a world point, as walkers have always been placed.
  const Vec3 startPoint = startHelper->GetClosestPedestrainPosition(AnchorPoint(*startStructure));
  const Vec3 endPoint = endHelper->GetClosestPedestrainPosition(AnchorPoint(*endStructure));
  const std::vector<GridPos3> path = RoadPath(startRoad, endRoad);
  if (path.empty()) return;
  std::vector<Vec3> route = GetPedestrianPath(path, startPoint, endPoint);
  // AiAgent::Initialize takes the second position as its first goal, so a route of one point is no
  // trip.
  if (route.size() < 2) return;
  const TemplatePtr tmpl = GetRandomPedestrian();
  if (!tmpl) return;
  // Paired with the decrement in AiAgent::Update when the walker reaches its last waypoint.
  ++SpawnedAI;
  engine::SceneObject& walker =
      engine().scene().Instantiate(*tmpl, startPoint, 0, PedestrianParent.get());
  walker.SetPosition({walker.position().x, kPedestrianHeight, walker.position().z});
  if (AiAgent* agent = walker.GetComponent<AiAgent>()) agent->Initialize(std::move(route));
}

// Plans the trip in the same stages as a walker's, but the lane depends on the direction of
// travel, so the neighbouring road cells choose the markers. An index of -1 means an ordinary car,
// bound by the limit; others pick a service vehicle.
void AiDirector::TrySpawningACar(const StructurePtr& startStr, const StructurePtr& endStr,
                                 int index) {
  if (!((index != -1 || SpawnedCar < Limit()) && startStr && endStr && isSpawnCar)) return;
  if (!dataManager) return;
  const GridPos3 startRoad = dataManager->GetRoad(AnchorOf(*startStr));
  const GridPos3 endRoad = dataManager->GetRoad(AnchorOf(*endStr));
  if (startRoad.x == -1 || endRoad.x == -1) return;
  std::vector<GridPos3> path = RoadPath(startRoad, endRoad);
  // Both buildings on one road cell, or no road between them: no cell tells the direction.
  if (path.size() < 2) return;
  // From here the path is in world units: with a grid size of 2, cell (3, 0, 4) becomes (6, 0, 8).
  // HelperAt wants cells, so the lookups below use startRoad and endRoad, which stay unscaled.
  for (GridPos3& p : path)
    p = {p.x * DataManager::GridSize, p.y * DataManager::GridSize, p.z * DataManager::GridSize};
  RoadHelper* startHelper = HelperAt(startRoad.x, startRoad.z);
  RoadHelper* endHelper = HelperAt(endRoad.x, endRoad.z);
  if (!startHelper || !endHelper) return;
  // path[1] is the cell the car drives out to, and path[size - 2] below is the one it comes in
  // from. The earlier size check makes both valid; on a two-cell path they are the end and the
  // start.
  Marker* spawnMarker = startHelper->GetCarSpawnMarker(path[1]);
  Marker* endMarker = endHelper->GetCarEndMarker(path[path.size() - 2]);
  if (!spawnMarker || !endMarker) {
    engine::log::Info("No Path!");
    return;
  }
  carPath = GetCarPath(path, spawnMarker->Position(), endMarker->Position());
  if (carPath.empty()) {
    engine::log::Info("No Path!");
    return;
  }
  if (carPath.size() < 2) return;
  // An empty list or an index outside the service list gives null, and no car is made.
  const TemplatePtr tmpl =
      index == -1
          ? (carPrefabs.empty() ? nullptr
                                : carPrefabs[engine().random().Range(0, int(carPrefabs.size()))])
          : (index >= 0 && index < int(serviceCarPrefabs.size()) ? serviceCarPrefabs[index]
                                                                 : nullptr);
  if (!tmpl) return;
  engine::SceneObject& car =
      engine().scene().Instantiate(*tmpl, spawnMarker->Position(), 0, CarParent.get());
  CarAI* ai = car.GetComponent<CarAI>();
  if (!ai) {
    // The counter has not been raised yet, so this car is removed without lowering it.
    engine().scene().Destroy(car);
    return;
  }
  // SetPath lowers SpawnedCar when given an empty route, which would be wrong before the increment
  // below; the size check above rules that out. The route is copied, so carPath still holds it
  // afterwards.
  ai->SetPath(carPath);
  if (index >= 0) {
    ai->targetStr = endStr;
    // Leaving -1 here also exempts the car from the blocked-too-long removal in CarAI::Update and
    // lets its arrival clear the target's need.
    ai->ServiceIndex = index;
    if (CarController* c = car.GetComponent<CarController>(); c && index != 4) {
      c->maxSpeed *= 2;
      c->torque *= 2.5f;
    }
    auto& trail = car.AddComponent<RouteTrail>();
    const ServiceLook look = ServiceLookOf(index);
    trail.dot = routeDot;
    trail.color = look.color;
    trail.vehicleName = look.name;
  }
  // Raised only once the car is fully set up; CarAI::Leave and CarAI::Arrive lower it again.
  ++SpawnedCar;
}

// The graph is refilled for each trip, so the search sees only the pieces along this path. Both
// ends must be positions of vertices in it, or the route comes back empty.
std::vector<Vec3> AiDirector::GetPedestrianPath(const std::vector<GridPos3>& path,
                                                Vec3 startPosition, Vec3 endPosition) {
  pedestrianGraph.ClearGraph();
  CreatAPedestrianGraph(path);
  return AdjacencyGraph::AStarSearch(pedestrianGraph, startPosition, endPosition);
}

std::vector<Vec3> AiDirector::GetCarPath(const std::vector<GridPos3>& path, Vec3 startPosition,
                                         Vec3 endPosition) {
  carGraph.ClearGraph();
  CreateACarGraph(path);
  return AdjacencyGraph::AStarSearch(carGraph, startPosition, endPosition);
}

// Each piece contributes its markers and the edges between them, then its open markers are linked
// one way to the nearest marker of the next piece. The last piece has no next and gets no onward
// links.
void AiDirector::CreatAPedestrianGraph(const std::vector<GridPos3>& path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    RoadHelper* helper = HelperAt(path[i].x, path[i].z);
    if (!helper) continue;
    RoadHelper* next = i + 1 < path.size() ? HelperAt(path[i + 1].x, path[i + 1].z) : nullptr;
    const auto& markers = helper->GetAllPedestrianMarkers();
    const std::size_t n = markers.size();
    pending.clear();
    for (const auto& m : markers) {
      const Vec3 at = m->Position();
      // Does nothing if an edge from an earlier marker already made this vertex; it is needed for
      // markers that no edge mentions.
      pedestrianGraph.AddVertex(at);
      for (const auto& a : m->adjacentMarkers)  // GetAdjacentPositions, without the new list
        if (a) pedestrianGraph.AddEdge(at, a->Position());
      if (m->OpenForconnections() && next) {
        const Vec3 target = next->GetClosestPedestrainPosition(at);
        if (n == 4)
          pending.push_back({at, target});
        else
          pedestrianGraph.AddEdge(at, target);
      }
    }
    // Reached with all four markers open. Only the two shortest links are kept: of lengths 1, 1.2,
    // 3 and 3.1, the first two become edges.
    if (n == 4 && pending.size() == 4) {
      SortByDistance(pending);
      for (std::size_t k = 0; k < 2; ++k)
        pedestrianGraph.AddEdge(pending[k].first, pending[k].second);
    }
  }
}

// Works like the walkers' builder but takes world units, so each coordinate is divided by the grid
// size to get the cell back: 6 / 2 = 3. Pieces with up to three markers link every open one;
// larger ones keep the two shortest links.
void AiDirector::CreateACarGraph(const std::vector<GridPos3>& path) {
  const int g = DataManager::GridSize;
  for (std::size_t i = 0; i < path.size(); ++i) {
    RoadHelper* helper = HelperAt(path[i].x / g, path[i].z / g);
    if (!helper) continue;
    RoadHelper* next =
        i + 1 < path.size() ? HelperAt(path[i + 1].x / g, path[i + 1].z / g) : nullptr;
    const auto& markers = helper->GetAllCarMarkers();
    const std::size_t n = markers.size();
    pending.clear();
    for (const auto& m : markers) {
      const Vec3 at = m->Position();
      carGraph.AddVertex(at);
      for (const auto& a : m->adjacentMarkers)
        if (a) carGraph.AddEdge(at, a->Position());
      if (m->openForConnections && next) {
        const Vec3 target = next->GetClosestCarMarkerPosition(at);
        if (n <= 3)
          carGraph.AddEdge(at, target);
        else
          pending.push_back({at, target});
      }
    }
    // At least two pending links are required because the loop below reads entries 0 and 1.
    if (n >= 4 && pending.size() >= 2) {
      SortByDistance(pending);
      for (std::size_t k = 0; k < 2; ++k) carGraph.AddEdge(pending[k].first, pending[k].second);
    }
  }
}

}  // namespace game
