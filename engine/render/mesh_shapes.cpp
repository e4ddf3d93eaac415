// The mesh builders: flat-shaded low-poly boxes, cylinders, cones, spheres, quads and roofs.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::meshes {

namespace {

// The ring must not be empty, since the sum is divided by its size.
Vec3 Centroid(const std::vector<Vec3>& ring) {
  Vec3 sum(0);
  for (const Vec3& p : ring) sum += p;
  return sum / float(ring.size());
}

// Appends one flat face: a convex planar ring of corners in either order. The corners get
// their own vertices (flat shading) and the winding is chosen so the face looks toward
// outwardHint (any vector on the outer side of the face).
void AddFace(Mesh& mesh, std::vector<Vec3> ring, const Vec4& color, const Vec3& outwardHint) {
  // The same cross product as in FaceNormal, so a negative dot means the ring faces inward. Only
  // the sign counts, so the hint need not be a unit vector. The first three corners must not lie
  // on one line, or there is no normal to normalize.
  if (glm::dot(glm::cross(ring[2] - ring[0], ring[1] - ring[0]), outwardHint) < 0)
    std::reverse(ring.begin(), ring.end());
  const Vec3 normal = FaceNormal(ring[0], ring[1], ring[2]);
  const auto base = std::uint32_t(mesh.vertices.size());
  for (const Vec3& p : ring) mesh.vertices.push_back({p, normal, color});
  // A fan around the first corner, which is why the ring must be convex: n corners give n - 2
  // triangles, so a quad becomes (0, 1, 2) and (0, 2, 3).
  for (std::uint32_t i = 1; i + 1 < ring.size(); ++i)
    mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

// A face of a convex solid that contains the origin: its centroid lies on the outer side.
void AddSolidFace(Mesh& mesh, std::vector<Vec3> ring, const Vec4& color) {
  const Vec3 hint = Centroid(ring);
  AddFace(mesh, std::move(ring), color, hint);
}

// Bounds are filled in here because the mesh is const once shared.
MeshPtr Finish(Mesh&& mesh) {
  mesh.ComputeBounds();
  return std::make_shared<const Mesh>(std::move(mesh));
}

// Point on a horizontal circle; angle in radians, 0 on +z, turning toward +x.
Vec3 OnCircle(float radius, float angle, float y) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

float SegmentAngle(int i, int segments) {
  return glm::two_pi<float>() * float(i) / float(segments);
}

}  // namespace

MeshPtr Box(const Vec3& size, const Color& color, unsigned faces) {
  Mesh mesh;
  const Vec3 h = size * 0.5f;
  const Vec4 c = color.vec();
  const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes in cyclic order: for y (1), u is z (2) and v is x (0).
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.f, 1.f}) {
      // Matches the bit order of BoxFace: axis 1 with side +1 tests bit 3, kFaceTop.
      if (!(faces & (1u << (2 * axis + (side > 0 ? 1 : 0))))) continue;
      std::vector<Vec3> ring;
      for (const Vec2& corner : corners) {
        Vec3 p;
        p[axis] = side * h[axis];
        // The corners run in the same order on both sides, which winds outward only on the minus
        // side; AddFace reverses the ring for the plus side.
        p[u] = corner.x * h[u];
        p[v] = corner.y * h[v];
        ring.push_back(p);
      }
      AddSolidFace(mesh, std::move(ring), c);
    }
  }
  return Finish(std::move(mesh));
}

MeshPtr Cylinder(float radius, float height, int segments, const Color& color, unsigned faces) {
  segments = std::max(segments, 3);
  Mesh mesh;
  const Vec4 c = color.vec();
  const float h = height * 0.5f;
  std::vector<Vec3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    const float a0 = SegmentAngle(i, segments), a1 = SegmentAngle(i + 1, segments);
    AddSolidFace(mesh,
                 {OnCircle(radius, a0, -h), OnCircle(radius, a1, -h), OnCircle(radius, a1, h),
                  OnCircle(radius, a0, h)},
                 c);
    // Only the a0 corner goes into the caps, so each rim point appears once. With 16 segments a
    // cap has 16 corners and 14 triangles.
    top.push_back(OnCircle(radius, a0, h));
    bottom.push_back(OnCircle(radius, a0, -h));
  }
  if (faces & kFaceTop) AddSolidFace(mesh, std::move(top), c);
  if (faces & kFaceBottom) AddSolidFace(mesh, std::move(bottom), c);
  return Finish(std::move(mesh));
}

MeshPtr Cone(float radius, float height, int segments, const Color& color, unsigned faces) {
  segments = std::max(segments, 3);
  Mesh mesh;
  const Vec4 c = color.vec();
  const float h = height * 0.5f;
  const Vec3 apex(0, h, 0);
  std::vector<Vec3> base;
  for (int i = 0; i < segments; ++i) {
    const float a0 = SegmentAngle(i, segments), a1 = SegmentAngle(i + 1, segments);
    const Vec3 p0 = OnCircle(radius, a0, -h), p1 = OnCircle(radius, a1, -h);
    // The origin lies halfway up the axis, inside the cone, so the centroid at height -h / 3 still
    // points outward.
    AddSolidFace(mesh, {p0, p1, apex}, c);
    base.push_back(p0);
  }
  if (faces & kFaceBottom) AddSolidFace(mesh, std::move(base), c);
  return Finish(std::move(mesh));
}

MeshPtr Sphere(float radius, int rings, int segments, const Color& color) {
  // With a single ring the bottom and top bands would be the same one, and the r == 0 branch would
  // leave out the top.
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  Mesh mesh;
  const Vec4 c = color.vec();
  // Ring 0 is the bottom pole and ring rings the top one. With 8 rings, ring 2 lies at 180 * (2 /
  // 8 - 0.5) = -45 degrees.
  auto at = [&](int ring, int segment) {
    const float latitude = glm::pi<float>() * (float(ring) / float(rings) - 0.5f);
    return OnCircle(radius * std::cos(latitude), SegmentAngle(segment, segments),
                    radius * std::sin(latitude));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // At a pole all segments meet in one point, so a quad there would have two coinciding
      // corners; the end bands use triangles instead. They take the pole from segment 0 each time,
      // so its position is identical in all of them.
      if (r == 0)
        AddSolidFace(mesh, {at(0, 0), at(1, s), at(1, s + 1)}, c);
      else if (r == rings - 1)
        AddSolidFace(mesh, {at(r, s), at(r, s + 1), at(rings, 0)}, c);
      else
        AddSolidFace(mesh, {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)}, c);
    }
  }
  return Finish(std::move(mesh));
}

MeshPtr Quad(float width, float depth, const Color& color) {
  Mesh mesh;
  const float x = width * 0.5f, z = depth * 0.5f;
  // This face passes through the origin, so its centroid gives no direction and the upward hint is
  // passed explicitly.
  AddFace(mesh, {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, color.vec(), {0, 1, 0});
  return Finish(std::move(mesh));
}

MeshPtr Prism(const Vec3& size, const Color& color, bool base) {
  Mesh mesh;
  const Vec3 h = size * 0.5f;
  const Vec4 c = color.vec();
  const Vec3 ridgeBack(0, h.y, -h.z), ridgeFront(0, h.y, h.z);
  if (base)
    AddSolidFace(mesh, {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}},
                 c);
  // Each pass adds the slope on one x side and the gable at the z end of the same sign. Their
  // hints come from their own corners, so leaving out the base does not affect their winding.
  for (float side : {-1.f, 1.f}) {
    AddSolidFace(mesh, {{side * h.x, -h.y, -h.z}, {side * h.x, -h.y, h.z}, ridgeFront, ridgeBack},
                 c);
    const float z = side * h.z;
    AddSolidFace(mesh, {{-h.x, -h.y, z}, {h.x, -h.y, z}, {0, h.y, z}}, c);
  }
  return Finish(std::move(mesh));
}

}  // namespace engine::meshes
