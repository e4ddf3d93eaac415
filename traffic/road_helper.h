// The markers of one road piece and the rules that pick where a walker or car joins it.
// Authored by the names of the piece's marker children, resolved when the piece is built.
#pragma once

#include <string>
#include <vector>

#include "city/grid_pos.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "traffic/marker.h"

namespace game {

class RoadHelper : public engine::Component {
 public:
  // Authored.
  std::vector<std::string> pedestrianMarkerNames, carMarkerNames;
  std::string incommingName, outgoingName;  // where a car ends / starts its trip here
  bool isCorner = false;                    // pedestrian lookups use the corner rule
  bool hasCrosswalks = false;               // carried by the templates; nothing reads it
  float approximateThresholdCorner = 10;    // world units, the corner rule's tolerance

  void Awake() override;

  virtual Marker* GetpositioForPedestrianToSpwan(engine::Vec3 structurePosition);
  virtual Marker* GetpositioForCarToSpwan(engine::Vec3 nextPathPosition);
  virtual Marker* GetpositioForCarToEnd(engine::Vec3 previousPathPosition);

  // The walkers' marker nearest by this piece's own rule; the nearest marker when the corner
  // rule finds none; the position itself on a piece without pedestrian markers.
  engine::Vec3 GetClosestPedestrainPosition(engine::Vec3 currentPosition);
  // The nearest car marker (the position itself on a piece without car markers).
  engine::Vec3 GetClosestCarMarkerPosition(engine::Vec3 currentPosition);
  const std::vector<engine::Handle<Marker>>& GetAllPedestrianMarkers() const {
    return pedestrianMarkers;
  }
  const std::vector<engine::Handle<Marker>>& GetAllCarMarkers() const { return carMarkers; }
  Marker* GetCarSpawnMarker(GridPos3 nextPathPosition);
  Marker* GetCarEndMarker(GridPos3 previousPathPosition);

 protected:
  // Nearest marker of the list (the first of equally near ones), or with isCorner the first
  // within the threshold on x or on z; null for an empty list or when none qualifies.
  Marker* GetClosestMarkeTo(engine::Vec3 structurePosition,
                            const std::vector<engine::Handle<Marker>>& pedestrianMarkers,
                            bool isCorner = false) const;
  // Handles for authored names, in order; names without a marker are left out.
  std::vector<engine::Handle<Marker>> Resolve(const std::vector<std::string>& names) const;
  engine::Handle<Marker> Resolve(const std::string& name) const;

  std::vector<engine::Handle<Marker>> pedestrianMarkers, carMarkers;

 private:
  engine::Handle<Marker> incomming, outgoing;
};

}  // namespace game
