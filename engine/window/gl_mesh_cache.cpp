// Vertex arrays for meshes: per-vertex attributes from the mesh, per-instance model matrices.
#include "engine/window/gl_mesh_cache.h"

#include <cstddef>

namespace engine {

namespace {

void Free(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vertexArray);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
}

GlMesh Upload(const MeshPtr& mesh) {
  GlMesh m;
  m.source = mesh;
  m.indexCount = GLsizei(mesh->indices.size());
  glGenVertexArrays(1, &m.vertexArray);
  glBindVertexArray(m.vertexArray);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  auto attribute = [](GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(kAttributePosition, 3, offsetof(Vertex, position));
  attribute(kAttributeNormal, 3, offsetof(Vertex, normal));
  attribute(kAttributeColor, 4, offsetof(Vertex, color));
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kAttributeModel + column);
    glVertexAttribDivisor(kAttributeModel + column, 1);
  }
  glGenBuffers(1, &m.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return m;
}

}  // namespace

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
  return meshes_.emplace(mesh.get(), Upload(mesh)).first->second;
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void BindInstanceMatrices(std::size_t byteOffset) {
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(byteOffset + column * sizeof(Vec4)));
  }
}

}  // namespace engine
