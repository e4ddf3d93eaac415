// GPU copies of meshes, uploaded once per MeshPtr and freed once the mesh is gone.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

// Attribute locations shared by every mesh shader. The instance's model matrix takes four
// consecutive locations (one per column).
enum GlAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeColor = 2,
  kAttributeModel = 3,
};

struct GlMesh {
  std::weak_ptr<const Mesh> source;  // tells whether the CPU mesh still exists
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of mesh, made on first use. Meshes never change after they are built, so the
  // pointer identifies the contents.
  const GlMesh& Get(const MeshPtr& mesh);
  // Frees the copies of meshes that nothing references any more.
  void Sweep();
  std::size_t size() const { return meshes_.size(); }

 private:
  std::unordered_map<const Mesh*, GlMesh> meshes_;
};

// Points the model-matrix attributes of the bound vertex array at instance matrices starting
// at byteOffset in the bound GL_ARRAY_BUFFER.
void BindInstanceMatrices(std::size_t byteOffset);

}  // namespace engine
