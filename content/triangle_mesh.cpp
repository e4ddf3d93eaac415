// Free-form flat-shaded triangles.
#include "content/triangle_mesh.h"

#include <memory>

namespace content {

using engine::Vec3;

void TriangleMesh::Add(Vec3 a, Vec3 b, Vec3 c, engine::Color color, Vec3 outward) {
  // Front faces need cross(c - a, b - a) along outward. With a = (0,0,0), b = (0,0,1), c = (1,0,0)
  // the cross product is (0,-1,0), against the default up, so b and c swap.
  if (glm::dot(glm::cross(c - a, b - a), outward) < 0) std::swap(b, c);
  const Vec3 n = engine::FaceNormal(a, b, c);
  const auto base = std::uint32_t(mesh_.vertices.size());
  for (const Vec3& p : {a, b, c}) mesh_.vertices.push_back({p, n, color.vec()});
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void TriangleMesh::AddPolygon(const std::vector<Vec3>& corners, engine::Color color,
                              Vec3 outward) {
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    Add(corners[0], corners[i], corners[i + 1], color, outward);
}

// Moves the collected mesh out, so call it once, after the last Add.
engine::MeshPtr TriangleMesh::Build() {
  mesh_.ComputeBounds();
  return std::make_shared<const engine::Mesh>(std::move(mesh_));
}

}  // namespace content
