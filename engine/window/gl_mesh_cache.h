// GPU copies of meshes, uploaded once per MeshPtr and freed once the mesh is gone.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

// Attribute locations shared by every mesh shader. Faces are shaded flatly from their last
// corner, so corners are shared (see ShareFlatCorners). The instance's model matrix arrives as
// its top three rows (the last is always 0 0 0 1) in three locations.
enum GlAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeColor = 2,
  kAttributeModelRows = 3,
};

// One instance as the shaders read it: the rows of the model matrix.
struct GlInstance {
  Vec4 rows[3];
};
GlInstance ToGlInstance(const Mat4& model);

struct GlMesh {
  std::weak_ptr<const Mesh> source;  // tells whether the CPU mesh still exists
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;  // 16-bit when the corners allow it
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

// Points the model-row attributes of the bound vertex array at GlInstances starting at
// byteOffset in the bound GL_ARRAY_BUFFER.
void BindInstances(std::size_t byteOffset);

}  // namespace engine
