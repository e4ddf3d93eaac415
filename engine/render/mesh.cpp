// Mesh bounds, the winding rule, and merging parts into one mesh.
#include "engine/render/mesh.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  return glm::normalize(glm::cross(c - a, b - a));
}

namespace meshes {

MeshPtr Merge(const std::vector<MeshPart>& parts) {
  auto merged = std::make_shared<Mesh>();
  for (const MeshPart& part : parts) {
    assert(part.mesh && "a merged part needs a mesh");
    const glm::mat3 linear(part.transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns the winding inside out; swapping two corners restores it.
    const bool mirrored = glm::determinant(linear) < 0;
    const auto base = std::uint32_t(merged->vertices.size());
    const Vec4 tint = part.tint.vec();
    for (const Vertex& v : part.mesh->vertices) {
      merged->vertices.push_back({Vec3(part.transform * Vec4(v.position, 1)),
                                  glm::normalize(normalMatrix * v.normal), v.color * tint});
    }
    const auto& idx = part.mesh->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      merged->indices.push_back(base + idx[i]);
      merged->indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
      merged->indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
  }
  merged->ComputeBounds();
  return merged;
}

}  // namespace meshes
}  // namespace engine
