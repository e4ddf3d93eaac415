// The traffic's part of the state dump.
#include "traffic/traffic_dump.h"

#include "engine/scene/scene_object.h"
#include "traffic/ai_director.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"
#include "traffic/route_trail.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Builds the traffic section of a state dump as JSON from the director's counters and the children
// of its two parent objects. It only reads the world, and it leaves out objects that are being
// destroyed.
Json Vec(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

Json DumpTraffic(const CityWorld& world) {
  // The ordered JSON type keeps keys in insertion order, so the order of these assignments is the
  // order in the output.
  Json out{{"SpawnedAI", AiDirector::SpawnedAI}, {"SpawnedCar", AiDirector::SpawnedCar}};
  const AiDirector* ai = world.aiDirector.get();
  // Without a director the result holds just the two static counters, with no switches or lists.
  if (!ai) return out;
  out["isSpawnPedestrian"] = ai->isSpawnPedestrian;
  out["isSpawnCar"] = ai->isSpawnCar;
  // Explicit arrays make an empty list come out as [] rather than null, also when a parent object
  // is missing.
  Json walkers = Json::array(), cars = Json::array();
  if (const engine::SceneObject* parent = ai->PedestrianParent.get())
    for (const engine::SceneObject* w : parent->children())
      if (!w->destroying()) walkers.push_back(Vec(w->position()));
  if (const engine::SceneObject* parent = ai->CarParent.get())
    for (const engine::SceneObject* c : parent->children()) {
      const CarAI* car = c->GetComponent<CarAI>();
      // A child without a CarAI is not listed as a car.
      if (c->destroying() || !car) continue;
      const CarController* drive = c->GetComponent<CarController>();
      // A car still waiting for its spot is listed too, with driving false.
      Json entry{{"position", Vec(c->position())},
                 {"kind", c->name},
                 {"ServiceIndex", car->ServiceIndex},
                 {"driving", drive && drive->spawned}};
      // Only a car with a RouteTrail gets the arrival key, so readers must treat it as optional.
      if (const RouteTrail* trail = c->GetComponent<RouteTrail>())
        entry["arrival"] = trail->label();
      cars.push_back(std::move(entry));
    }
  out["walkers"] = std::move(walkers);
  out["cars"] = std::move(cars);
  return out;
}

}  // namespace game
