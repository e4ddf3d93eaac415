// Vertex arrays for meshes: shared flat corners from the mesh, per-instance model rows.
#include "engine/window/gl_mesh_cache.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

namespace {

// Uploads each mesh into its own vertex array and buffers on first use, and hands back the same
// copy while the mesh lives. Entries hold bare GL names, so Free has to run before an entry is
// erased. The model-row attributes are only enabled at upload; BindInstances must point them at
// instance data before a draw. All of this needs the GL context current.
void Free(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vertexArray);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
}

// Indices as 16 bits when they fit: half the bytes for the vertex fetch to read.
void UploadIndices(const std::vector<std::uint32_t>& indices, std::size_t cornerCount, GlMesh& m) {
  // With 65535 corners the highest index is 65534, which fits; one more corner switches to 32
  // bits. Draws must pass the indexType recorded here.
  if (cornerCount <= std::numeric_limits<std::uint16_t>::max()) {
    const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * sizeof(std::uint16_t)),
                 shorts.data(), GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_INT;
  }
}

GlMesh Upload(const MeshPtr& mesh) {
  using Corner = FlatCornerMesh::Corner;
  const FlatCornerMesh shared = ShareFlatCorners(*mesh);
  GlMesh m;
  // A weak reference, so the cache doesn't keep the mesh alive.
  m.source = mesh;
  m.indexCount = GLsizei(shared.indices.size());
  glGenVertexArrays(1, &m.vertexArray);
  // Bound first, so it records the attribute setup and index buffer that follow.
  glBindVertexArray(m.vertexArray);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shared.corners.size() * sizeof(Corner)),
               shared.corners.data(), GL_STATIC_DRAW);
  auto attribute = [](GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Corner),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(kAttributePosition, 3, offsetof(Corner, position));
  attribute(kAttributeNormal, 3, offsetof(Corner, normal));
  attribute(kAttributeColor, 4, offsetof(Corner, color));
  for (GLuint row = 0; row < 3; ++row) {
    glEnableVertexAttribArray(kAttributeModelRows + row);
    // A divisor of 1 advances the rows once per instance instead of once per corner.
    glVertexAttribDivisor(kAttributeModelRows + row, 1);
  }
  glGenBuffers(1, &m.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  UploadIndices(shared.indices, shared.corners.size(), m);
  // Unbound last, so later index buffer bindings can't alter this mesh's.
  glBindVertexArray(0);
  return m;
}

}  // namespace

GlInstance ToGlInstance(const Mat4& model) {
  // glm indexes matrices by column, so after the transpose rows[0] is the model's first row, with
  // the x translation in its w.
  const Mat4 rows = glm::transpose(model);
  return {{rows[0], rows[1], rows[2]}};
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, m] : meshes_) Free(m);
}

const GlMesh& GlMeshCache::Get(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    // A dead mesh's address can be reused by a new one: the weak pointer tells them apart.
    if (it->second.source.lock() == mesh) return it->second;
    Free(it->second);
    meshes_.erase(it);
  }
  // References into an unordered_map survive rehashing, so the result stays valid until its entry
  // is erased.
  return meshes_.emplace(mesh.get(), Upload(mesh)).first->second;
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      // erase returns the next entry, so the loop advances only in the other branch.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void BindInstances(std::size_t byteOffset) {
  for (GLuint row = 0; row < 3; ++row) {
    // With 16-byte rows and a 48-byte stride, row 1 of the second instance is read at byteOffset +
    // 64. The vertex array keeps the buffer bound now, so call this again when the buffer or
    // offset changes.
    glVertexAttribPointer(kAttributeModelRows + row, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<const void*>(byteOffset + row * sizeof(Vec4)));
  }
}

}  // namespace engine
