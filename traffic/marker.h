// A waypoint marker on a road piece: a small child object whose links lead walkers or cars
// across the piece.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class Marker : public engine::Component {
 public:
  // Markers of the same piece this one leads to, one directed link each.
  std::vector<engine::Handle<Marker>> adjacentMarkers;
  // May be linked to the next road piece of a trip.
  bool openForConnections = false;
  // Authored: the names of sibling marker objects to link to; resolved when the piece is
  // built (a template cannot point at objects that do not exist yet).
  std::vector<std::string> adjacentNames;

  void Awake() override;

  engine::Vec3 Position() const;  // world units
  bool OpenForconnections() const { return openForConnections; }
  // A new list of the linked markers' positions, in link order.
  std::vector<engine::Vec3> GetAdjacentPositions() const;
};

// The marker on the named direct child of holder, or a null handle (and one log line).
engine::Handle<Marker> FindChildMarker(const engine::SceneObject& holder, const std::string& name);

}  // namespace game
