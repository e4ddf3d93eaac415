// A junction piece (corner, three-way, four-way): several places where a car can start or end.
#pragma once

#include "traffic/road_helper.h"

namespace game {

class RoadHelperMultipleCarMarkers : public RoadHelper {
 public:
  // Authored.
  std::vector<std::string> incommingMarkerNames, outgoingMarkerNames;

  void Awake() override;

  // The outgoing marker nearest the next road cell's centre.
  Marker* GetpositioForCarToSpwan(engine::Vec3 nextPathPosition) override;
  // The incoming marker nearest the previous road cell's centre.
  Marker* GetpositioForCarToEnd(engine::Vec3 previousPathPosition) override;

 protected:
  std::vector<engine::Handle<Marker>> incommingMarkers, outgoingMarkers;
};

}  // namespace game
