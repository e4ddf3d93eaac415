// Waypoint markers.
#include "traffic/marker.h"

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace game {

// Turns authored names into marker links and reads positions back through them. Awake searches
// under the parent, which makes the names those of siblings, and a failed lookup gives a null
// handle that is not stored.
engine::Handle<Marker> FindChildMarker(const engine::SceneObject& holder, const std::string& name) {
  if (engine::SceneObject* o = holder.Find(name))
    if (Marker* m = o->GetComponent<Marker>()) return {o->handle(), m};
  engine::log::Warn("road markers: no marker named '{}' on '{}'", name, holder.name);
  return {};
}

void Marker::Awake() {
  if (!object().parent()) return;
  for (const std::string& name : adjacentNames)
    if (auto m = FindChildMarker(*object().parent(), name)) adjacentMarkers.push_back(m);
}

engine::Vec3 Marker::Position() const { return object().position(); }

std::vector<engine::Vec3> Marker::GetAdjacentPositions() const {
  std::vector<engine::Vec3> out;
  out.reserve(adjacentMarkers.size());
  // Null links are skipped, so the result can be shorter than adjacentMarkers and its indices need
  // not match.
  for (const auto& m : adjacentMarkers)
    if (m) out.push_back(m->Position());
  return out;
}

}  // namespace game
