// Mesh bounds, the winding rule, shared flat corners, and merging parts into one mesh.
#include "engine/render/mesh.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <unordered_map>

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

namespace {

// Exact comparison: the builders give every corner of a face bit-identical values.
template <typename V>
bool Same(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

struct PositionHash {
  std::size_t operator()(const Vec3& p) const {
    std::size_t h = 0;
    for (int i = 0; i < 3; ++i) h = h * 0x9e3779b97f4a7c15ull + std::bit_cast<std::uint32_t>(p[i]);
    return h;
  }
};
struct PositionEqual {
  bool operator()(const Vec3& a, const Vec3& b) const { return Same(a, b); }
};

}  // namespace

FlatCornerMesh ShareFlatCorners(const Mesh& mesh) {
  FlatCornerMesh out;
  // Corners at each position; a corner leads (is some triangle's last) once claimed.
  std::unordered_map<Vec3, std::vector<std::uint32_t>, PositionHash, PositionEqual> at;
  std::vector<bool> claimed;
  for (const Vertex& v : mesh.vertices) {
    auto& here = at[v.position];
    if (here.empty()) {
      here.push_back(std::uint32_t(out.corners.size()));
      out.corners.push_back({v.position, v.normal, v.color});
      claimed.push_back(false);
    }
  }
  out.indices.reserve(mesh.indices.size());
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vertex* v[3];
    for (int k = 0; k < 3; ++k) v[k] = &mesh.vertices[mesh.indices[t + k]];
    const Vec3 normal = v[0]->normal;
    const Vec4 color = v[0]->color;
    auto leads = [&](std::uint32_t c) {
      return claimed[c] && Same(out.corners[c].normal, normal) && Same(out.corners[c].color, color);
    };
    // Prefer a corner already leading with this face's look, then a free one, then a new one.
    int lead = -1;
    std::uint32_t leader = 0;
    for (int pass = 0; pass < 2 && lead < 0; ++pass) {
      for (int k = 0; k < 3 && lead < 0; ++k) {
        for (std::uint32_t c : at[v[k]->position]) {
          if (pass == 0 ? leads(c) : !claimed[c]) {
            lead = k;
            leader = c;
            break;
          }
        }
      }
    }
    if (lead < 0) {
      lead = 0;
      leader = std::uint32_t(out.corners.size());
      out.corners.push_back({v[0]->position, normal, color});
      claimed.push_back(true);
      at[v[0]->position].push_back(leader);
    }
    out.corners[leader].normal = normal;
    out.corners[leader].color = color;
    claimed[leader] = true;
    // Rotating (a, b, c) keeps the winding.
    out.indices.push_back(at[v[(lead + 1) % 3]->position].front());
    out.indices.push_back(at[v[(lead + 2) % 3]->position].front());
    out.indices.push_back(leader);
  }
  return out;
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
