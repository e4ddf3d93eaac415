// The traffic director: fills the streets when the city opens, adds a walker every few
// seconds and a car every few more, up to a tenth of the population each, sends service
// vehicles on request, and plans every trip over the markers of the road pieces between
// the two buildings.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "city/grid_pos.h"
#include "city/structure.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"
#include "traffic/adjacency_graph.h"

namespace game {

class DataManager;
class RoadHelper;

class AiDirector : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

  // Scene references.
  engine::Handle<DataManager> dataManager;
  std::vector<TemplatePtr> pedestrianPrefabs;  // each carries an AiAgent
  std::vector<TemplatePtr> carPrefabs;         // each carries a CarAI and a CarController
  // By service index: 0 fire engine, 1 police car, 2 ambulance, 4 garbage truck (3 unused).
  std::vector<TemplatePtr> serviceCarPrefabs;
  TemplatePtr routeDot;  // a service vehicle's route ahead is dotted with it
  engine::ObjectHandle CarParent, PedestrianParent;

  AdjacencyGraph pedestrianGraph, carGraph;
  std::vector<engine::Vec3> carPath;  // the latest car trip's route

  // Walkers alive; cars alive, service vehicles included. Lowered by the walkers and cars.
  static inline int SpawnedAI = 0;
  static inline int SpawnedCar = 0;
  static void ResetCounters() { SpawnedAI = SpawnedCar = 0; }

  float pedestrianTimer = 0, carTimer = 0;  // seconds since the last attempt
  float pedestrianCooldown = 3, carCooldown = 5;
  bool isSpawnPedestrian = true;
  bool isSpawnCar = true;  // service vehicles too

  void Start() override;  // counters from those alive, then a walker and a car per building
  void Update() override;  // the two spawn timers

  void SpawnAllAgents();
  void SpawnAllCars();
  void SpawnPedestrian();
  void SpawnACar();
  // A service vehicle of that index from one building to the other; nothing while cars are
  // switched off or when no route joins them. Virtual so the simulation's tests can record
  // the calls.
  virtual void SendServiceVehicle(const StructurePtr& from, const StructurePtr& to, int index);
  // Straight-line distance between the anchor cells, in cells.
  static float distanceBetweenStructures(const Structure& a, const Structure& b);

  // The HUD's switches: the flag, and the walkers' or cars' parent shown with it (those
  // under a hidden parent pause where they are).
  void SetSpawnPedestrian(bool on);
  void SetSpawnCar(bool on);

  // Population / 10, whole-number division.
  static int Limit();

  void TrySpawningAnAgent(const StructurePtr& startStructure, const StructurePtr& endStructure);
  void TrySpawningACar(const StructurePtr& startStr, const StructurePtr& endStr, int index = -1);
  // Paths: pedestrians in cells, cars in world units (cell x 2), both from start to end.
  std::vector<engine::Vec3> GetPedestrianPath(const std::vector<GridPos3>& path,
                                              engine::Vec3 startPosition, engine::Vec3 endPosition);
  std::vector<engine::Vec3> GetCarPath(const std::vector<GridPos3>& path,
                                       engine::Vec3 startPosition, engine::Vec3 endPosition);
  void CreatAPedestrianGraph(const std::vector<GridPos3>& path);
  void CreateACarGraph(const std::vector<GridPos3>& path);

  // One piece's links to the next piece, marker position to target, before they are chosen.
  using Pending = std::vector<std::pair<engine::Vec3, engine::Vec3>>;

 private:
  TemplatePtr GetRandomPedestrian();
  bool CityGuard() const;
  // The marker helper of the road piece on a map cell, or null.
  static RoadHelper* HelperAt(int x, int z);
  // The road cells from startRoad to endRoad (cells), or empty.
  std::vector<GridPos3> RoadPath(GridPos3 startRoad, GridPos3 endRoad) const;
  bool CoinFlip();

  Pending pending;  // reused by the graph builders
};

}  // namespace game
