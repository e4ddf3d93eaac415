// Shape placement and merging for the authored meshes.
#include "content/mesh_kit.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace em = engine::meshes;

// The matrix product applies to a point from right to left: scale first, then yaw, then the move.
// With yaw 90 and position (5, 0, 0), the local point (0, 0, 1) turns to (1, 0, 0) and lands at
// (6, 0, 0).
Mat4 Placement(Vec3 position, float yaw, Vec3 scale) {
  Mat4 m = glm::translate(Mat4(1), position);
  // GLM's rotation about +y by 90 degrees maps +z onto +x: the engine's yaw.
  if (yaw != 0) m = glm::rotate(m, glm::radians(yaw), Vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// Only records the shape; no geometry is joined until Build. Returning the kit lets calls be
// chained.
MeshKit& MeshKit::Part(MeshPtr mesh, const Mat4& transform, Color tint) {
  parts_.push_back({std::move(mesh), transform, tint});
  return *this;
}

MeshKit& MeshKit::Box(Vec3 center, Vec3 size, Color color, float yaw, unsigned faces) {
  return Part(em::Box(size, color, faces), Placement(center, yaw));
}

MeshKit& MeshKit::Cylinder(Vec3 center, float radius, float height, Color color, int segments,
                           unsigned faces) {
  return Part(em::Cylinder(radius, height, segments, color, faces), Placement(center));
}

MeshKit& MeshKit::Cone(Vec3 center, float radius, float height, Color color, int segments,
                       unsigned faces) {
  return Part(em::Cone(radius, height, segments, color, faces), Placement(center));
}

MeshKit& MeshKit::Panel(Vec3 center, Vec2 size, Color color, float yaw) {
  // The quad faces +y; a quarter turn about x stands it up facing +z.
  return Part(em::Quad(size.x, size.y, color),
              Placement(center, yaw) * glm::rotate(Mat4(1), glm::half_pi<float>(), Vec3(1, 0, 0)));
}

// The stretch goes into the placement's scale, so it acts along the ball's own axes about its
// centre: radius 2 with stretch (1, 0.5, 1) is 2 wide to each side but 1 high.
MeshKit& MeshKit::Ball(Vec3 center, float radius, Color color, Vec3 stretch, int rings,
                       int segments) {
  return Part(em::Sphere(radius, rings, segments, color), Placement(center, 0, stretch));
}

MeshKit& MeshKit::Prism(Vec3 center, Vec3 size, Color color, float yaw, bool base) {
  return Part(em::Prism(size, color, base), Placement(center, yaw));
}

// Length and yaw come from x and z alone, so a bar between ends of different height stays level at
// their mean height. From (0, 0, 0) to (3, 0, 4) it is 5 long, turned about 36.9 degrees and
// centred on (1.5, 0, 2).
MeshKit& MeshKit::Bar(Vec3 a, Vec3 b, float width, float height, Color color, unsigned faces) {
  const Vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  return Box((a + b) * 0.5f, {width, height, length}, color, yaw, faces);
}

// The parts stay in the kit, so it can take more shapes and be built again.
MeshPtr MeshKit::Build() const { return em::Merge(parts_); }

}  // namespace content
