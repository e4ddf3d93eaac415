// A straight road piece: one lane marker each way, chosen by the direction of travel.
#pragma once

#include "traffic/road_helper.h"

namespace game {

class RoadHelperStraight : public RoadHelper {
 public:
  enum class Direction { up = 0, down = 1, left = 2, right = 3 };

  // Authored: the lane markers cars start from and end at.
  std::string leftLaneName, rightLaneName;

  void Awake() override;

  // up / down when |z| > 0.5, else right when x > 0.5, else left (the zero vector too).
  static Direction GetDirection(engine::Vec3 direction);

  Marker* GetpositioForCarToSpwan(engine::Vec3 nextPathPosition) override;
  Marker* GetpositioForCarToEnd(engine::Vec3 previousPathPosition) override;

 private:
  // By the piece's yaw truncated to whole degrees (89.99 reads 89) and the direction.
  Marker* GetCorrectMarker(int angle, engine::Vec3 directionVector);
  int Angle() const;

  engine::Handle<Marker> leftLaneMarker90, rightLaneMarker90;
};

}  // namespace game
