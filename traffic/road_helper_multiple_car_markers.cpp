// Where a car starts or ends on a junction piece.
#include "traffic/road_helper_multiple_car_markers.h"

namespace game {

void RoadHelperMultipleCarMarkers::Awake() {
  RoadHelper::Awake();
  incommingMarkers = Resolve(incommingMarkerNames);
  outgoingMarkers = Resolve(outgoingMarkerNames);
}

Marker* RoadHelperMultipleCarMarkers::GetpositioForCarToSpwan(engine::Vec3 nextPathPosition) {
  return GetClosestMarkeTo(nextPathPosition, outgoingMarkers, false);
}

Marker* RoadHelperMultipleCarMarkers::GetpositioForCarToEnd(engine::Vec3 previousPathPosition) {
  return GetClosestMarkeTo(previousPathPosition, incommingMarkers, false);
}

}  // namespace game
