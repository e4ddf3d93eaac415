// Exact overlap tests of boxes and spheres: separating axes for two boxes, closest point for a
// sphere. Used by trigger events and box overlap queries instead of Bullet's GJK, which is
// slower per pair and rounds box corners by its collision margin.
#include "engine/physics/world_shape.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kTouch = 1e-4f;     // world units: a gap this small still counts as touching
constexpr float kParallel = 1e-6f;  // keeps the edge-edge axes sound for parallel edges

bool SpheresOverlap(const WorldShape& a, const WorldShape& b) {
  const float reach = a.radius + b.radius + kTouch;
  const Vec3 d = b.center - a.center;
  return glm::dot(d, d) <= reach * reach;
}

bool BoxSphereOverlap(const WorldShape& box, const WorldShape& sphere) {
  const Vec3 d = sphere.center - box.center;
  const Vec3 local(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
  const Vec3 gap = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
  const float reach = sphere.radius + kTouch;
  return glm::dot(gap, gap) <= reach * reach;
}

// Separating axis test over the 15 axes of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallel;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j] + kTouch) return false;
  }
  // Axes a_i x b_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tij) > ra + rb + kTouch) return false;
    }
  }
  return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::kSphere && b.kind == Kind::kSphere) return SpheresOverlap(a, b);
  if (a.kind == Kind::kBox && b.kind == Kind::kBox) return BoxesOverlap(a, b);
  return a.kind == Kind::kBox ? BoxSphereOverlap(a, b) : BoxSphereOverlap(b, a);
}

}  // namespace engine
