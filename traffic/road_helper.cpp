// Road piece marker queries.
#include "traffic/road_helper.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "traffic/vertex.h"

namespace game {

using engine::Vec3;

// Resolves a piece's authored marker names once in Awake, then answers where walkers and cars join
// it. The pedestrian and car position lookups go through GetClosestMarkeTo, which has a nearest
// rule and a corner rule. Trip starts and ends use the single outgoing and incomming handles here,
// and derived pieces override those two choices.
void RoadHelper::Awake() {
  pedestrianMarkers = Resolve(pedestrianMarkerNames);
  carMarkers = Resolve(carMarkerNames);
  incomming = Resolve(incommingName);
  outgoing = Resolve(outgoingName);
}

std::vector<engine::Handle<Marker>> RoadHelper::Resolve(
    const std::vector<std::string>& names) const {
  std::vector<engine::Handle<Marker>> out;
  for (const std::string& n : names)
    if (auto m = Resolve(n)) out.push_back(m);
  return out;
}

engine::Handle<Marker> RoadHelper::Resolve(const std::string& name) const {
  // An unset name is a normal case and gives a null handle without the warning that
  // FindChildMarker logs.
  if (name.empty()) return {};
  return FindChildMarker(object(), name);
}

Marker* RoadHelper::GetClosestMarkeTo(Vec3 structurePosition,
                                      const std::vector<engine::Handle<Marker>>& markers,
                                      bool corner) const {
  if (corner) {
    // List order decides here, not distance. With a threshold of 10, a marker 9 away on x and 40
    // away on z is returned even if a later one is 1 away on both.
    for (const auto& h : markers) {
      const Vec3 p = h->Position();
      if (std::abs(p.x - structurePosition.x) < approximateThresholdCorner ||
          std::abs(p.z - structurePosition.z) < approximateThresholdCorner)
        return h.get();
    }
    // No marker qualified: the gaps on x and z are logged for each one before null is returned,
    // and the caller has to handle that null.
    for (const auto& h : markers) {
      const Vec3 p = h->Position();
      engine::log::Info("{}  |  {} | {}", Vertex::Text(structurePosition * 2.f),
                        std::abs(p.x - structurePosition.x), std::abs(p.z - structurePosition.z));
    }
    return nullptr;
  }
  float best = std::numeric_limits<float>::max();
  Marker* closest = nullptr;
  for (const auto& h : markers) {
    const float d = glm::distance(structurePosition, h->Position());
    // The strict comparison keeps the earlier marker on a tie, so the authored order settles equal
    // distances.
    if (best > d) {
      best = d;
      closest = h.get();
    }
  }
  return closest;
}

Marker* RoadHelper::GetpositioForPedestrianToSpwan(Vec3 structurePosition) {
  return GetClosestMarkeTo(structurePosition, pedestrianMarkers, false);
}

// One outgoing marker serves every direction, so the argument is ignored; the result is null when
// outgoingName is empty or was not found.
Marker* RoadHelper::GetpositioForCarToSpwan(Vec3) { return outgoing.get(); }

Marker* RoadHelper::GetpositioForCarToEnd(Vec3) { return incomming.get(); }

Vec3 RoadHelper::GetClosestPedestrainPosition(Vec3 currentPosition) {
  Marker* m = GetClosestMarkeTo(currentPosition, pedestrianMarkers, isCorner);
  // The corner rule can fail although markers exist, so the plain nearest rule gets a second try;
  // after that, null means the list is empty.
  if (!m && isCorner) m = GetClosestMarkeTo(currentPosition, pedestrianMarkers, false);
  return m ? m->Position() : currentPosition;
}

Vec3 RoadHelper::GetClosestCarMarkerPosition(Vec3 currentPosition) {
  Marker* m = GetClosestMarkeTo(currentPosition, carMarkers, false);
  return m ? m->Position() : currentPosition;
}

// The call is virtual, so a straight or junction piece applies its own choice through this same
// entry point.
Marker* RoadHelper::GetCarSpawnMarker(GridPos3 p) {
  return GetpositioForCarToSpwan(Vec3(float(p.x), float(p.y), float(p.z)));
}

Marker* RoadHelper::GetCarEndMarker(GridPos3 p) {
  return GetpositioForCarToEnd(Vec3(float(p.x), float(p.y), float(p.z)));
}

}  // namespace game
