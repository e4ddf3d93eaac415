// A collider's shape placed in the world, and the exact test of whether two of them overlap.
#pragma once

#include "engine/math.h"

namespace engine {

struct WorldShape {
  enum class Kind { kBox, kSphere };
  Kind kind = Kind::kBox;
  Vec3 center{0};
  glm::mat3 axes{1};       // a box's local x, y and z in world space, unit length
  Vec3 halfExtents{0.5f};  // box, world units
  float radius = 0.5f;     // sphere, world units

  static WorldShape Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents) {
    return {Kind::kBox, center, axes, halfExtents, 0};
  }
  static WorldShape Sphere(const Vec3& center, float radius) {
    return {Kind::kSphere, center, glm::mat3(1), Vec3(0), radius};
  }
};

// True when the shapes intersect or touch (gaps up to 1e-4 world units count as touching).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
