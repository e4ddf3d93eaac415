// A frame's draw lists: the visible renderers gathered into instanced batches, in one walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class CasterMotion;
class RenderState;

// Visible renderers that share a mesh and a material: one instanced draw call.
struct DrawBatch {
  MeshPtr mesh;
  MaterialPtr material;
  std::size_t firstInstance = 0;  // into DrawList::instances
  std::size_t instanceCount = 0;
  bool operator==(const DrawBatch&) const = default;
};

// What one pass draws; kept by the renderer between frames so its storage is reused.
struct DrawList {
  std::vector<DrawBatch> batches;
  std::vector<Mat4> instances;  // world matrices, grouped by batch
  bool operator==(const DrawList&) const = default;
};

// The lists a frame fills. Each takes the renderers that are active in the hierarchy,
// enabled, have a mesh and a material, and whose mesh bounds reach into the clip volume of
// its view.
struct FrameDrawLists {
  // Opaque renderers with castShadows, seen from the light: those CasterMotion counts as
  // settled, and the others. Grouped by (mesh, material) in the order the renderers come.
  DrawList& settledCasters;
  DrawList& movingCasters;
  DrawList& opaque;       // not transparent, grouped by (mesh, material), each group near to far
  DrawList& transparent;  // transparent materials, farthest from the eye first
};

// Gathers the frame's lists in one walk over the renderers, noting the casters' motion on the
// way. Keeps its working storage between frames.
class DrawListCollector {
 public:
  // eye (world) orders the opaque and transparent lists, and picks a renderer's distantMesh
  // beyond its detail distance and its farMesh beyond its farDistance (in every list).
  // Without shadowViewProjection (no shadows this frame) the caster lists are left empty and
  // motion is not updated.
  void Collect(const RenderState& state, const Mat4& viewProjection, const Vec3& eye,
               const Mat4* shadowViewProjection, CasterMotion& motion, FrameDrawLists out);

 private:
  // What the lists need of a visible renderer, read while it is in the cache (but the world
  // matrix: a copy here cost more memory than it saved time).
  struct Visible {
    const Mat4* world;
    const MeshPtr* mesh;  // the renderer's mesh or, far off, its distant one
    const MaterialPtr* material;
    const Mesh* meshKey;  // what they point to
    const Material* materialKey;
    float distance2;  // squared, eye to the bounds centre
  };
  // A (mesh, material) pair's batch while one list is grouped.
  struct BatchSlot {
    const void* mesh;
    const void* material;
    std::size_t batch;
  };

  // Keeps the order of visible (or, given, of the indices in the low 32 bits of order) within
  // each batch.
  void GroupByMeshAndMaterial(const std::vector<Visible>& visible, DrawList& out,
                              const std::vector<std::uint64_t>* order = nullptr);

  std::vector<Visible> settled_, moving_, opaque_, transparent_;
  std::vector<std::uint64_t> nearToFar_, radixScratch_;  // opaque_ as distance and index
  std::vector<BatchSlot> batchSlots_;                    // open addressing, at most half full
  std::vector<std::size_t> batchOf_;                     // per visible renderer
  std::vector<std::size_t> cursor_;                      // per batch
};

}  // namespace engine
