// Draws a mesh with a material at its object's world transform.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  // Drawn instead of mesh beyond the detail distance, when set: a simpler shape for what
  // stands too far off to show its details (vertex work dominates a software renderer).
  MeshPtr distantMesh;
  // That distance, when it is not RenderState::detailDistance: for a shape whose fine parts
  // vanish sooner (or later).
  std::optional<float> detailDistance;
  // Drawn instead of both beyond farDistance, when set: the coarsest shape, for what stands so
  // far off that it is a few pixels across (the whole map in view).
  MeshPtr farMesh;
  float farDistance = 0;
  MaterialPtr material;
  bool castShadows = true;

  void Awake() override;      // registers with the render state
  void OnDestroy() override;  // unregisters

 private:
  friend class RenderState;
  static constexpr std::size_t kUnregistered = ~std::size_t(0);
  std::size_t renderIndex_ = kUnregistered;  // slot in RenderState::renderers(), O(1) removal
};

}  // namespace engine
