// Lane choice on a straight piece.
#include "traffic/road_helper_straight.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace game {

using engine::Vec3;

// Picks one of two lane markers from the piece's yaw and the direction of travel. Both position
// queries reduce their neighbour cell to a travel vector, GetDirection names it, and
// GetCorrectMarker maps yaw and name to a lane.
void RoadHelperStraight::Awake() {
  RoadHelper::Awake();
  leftLaneMarker90 = Resolve(leftLaneName);
  rightLaneMarker90 = Resolve(rightLaneName);
}

RoadHelperStraight::Direction RoadHelperStraight::GetDirection(Vec3 direction) {
  if (std::abs(direction.z) > 0.5f) return direction.z > 0.5f ? Direction::up : Direction::down;
  return direction.x > 0.5f ? Direction::right : Direction::left;
}

int RoadHelperStraight::Angle() const { return int(object().yaw()); }

Marker* RoadHelperStraight::GetpositioForCarToSpwan(Vec3 nextPathPosition) {
  return GetCorrectMarker(Angle(), nextPathPosition - object().position());
}

Marker* RoadHelperStraight::GetpositioForCarToEnd(Vec3 previousPathPosition) {
  // The operands are swapped compared with the spawn query so that the vector still points along
  // the travel: from x 0 to a piece at x 10 it is +10, which is right.
  return GetCorrectMarker(Angle(), object().position() - previousPathPosition);
}

Marker* RoadHelperStraight::GetCorrectMarker(int angle, Vec3 directionVector) {
  const Direction d = GetDirection(directionVector);
  Marker* left = leftLaneMarker90.get();
  Marker* right = rightLaneMarker90.get();
  // At yaw 0, travel to the left takes the right marker and travel to the right takes the left
  // one. Yaw 180 is handled by the default case.
  switch (angle) {
    case 0:
      return d == Direction::left ? right : left;
    case 90:
      return d == Direction::up ? right : left;
    case 270:
      return d == Direction::left ? left : right;
    default:
      return d == Direction::up ? left : right;
  }
}

}  // namespace game
