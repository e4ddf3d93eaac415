// The exact overlap test of two world shapes, including the edge-against-edge case that only
// a cross-product axis separates.
#include "engine/physics/world_shape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

glm::mat3 Turned(float degrees, const Vec3& axis) {
  return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

struct ShapeCase {
  const char* name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

TEST(ShapesOverlap, Cases) {
  const Vec3 unit(0.5f);
  const glm::mat3 same(1);
  const ShapeCase cases[] = {
      {"boxes apart", WorldShape::Box({0, 0, 0}, same, unit),
       WorldShape::Box({1.1f, 0, 0}, same, unit), false},
      {"boxes touching", WorldShape::Box({0, 0, 0}, same, unit),
       WorldShape::Box({1, 0, 0}, same, unit), true},
      {"box inside box", WorldShape::Box({0, 0, 0}, same, Vec3(2)),
       WorldShape::Box({0.5f, 0, 0}, same, unit), true},
      // A bar along x under a bar along z, each turned 45 degrees about its length: no face
      // normal separates them, only the cross product of their long edges (the y axis).
      {"crossed bars with a gap",
       WorldShape::Box({0, 0, 0}, Turned(45, {1, 0, 0}), {5, 0.5f, 0.5f}),
       WorldShape::Box({0, 1.5f, 0}, Turned(45, {0, 0, 1}), {0.5f, 0.5f, 5}), false},
      {"crossed bars meeting", WorldShape::Box({0, 0, 0}, Turned(45, {1, 0, 0}), {5, 0.5f, 0.5f}),
       WorldShape::Box({0, 1.4f, 0}, Turned(45, {0, 0, 1}), {0.5f, 0.5f, 5}), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1),
       false},
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1),
       true},
      {"sphere just off a turned box's face", WorldShape::Box({0, 0, 0}, Turned(45, {0, 1, 0}), unit),
       WorldShape::Sphere({0.5f, 0, 0.5f}, 0.2f), false},
      {"sphere on a turned box's corner", WorldShape::Sphere({0.9f, 0, 0}, 0.2f),
       WorldShape::Box({0, 0, 0}, Turned(45, {0, 1, 0}), unit), true},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

}  // namespace
}  // namespace engine
