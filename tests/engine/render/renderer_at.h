// A mesh renderer on an object of its own at a world position: what the render tests set up.
#pragma once

#include <utility>

#include "engine/engine.h"

namespace engine {

inline MeshRenderer& RendererAt(Engine& engine, const Vec3& position, MeshPtr mesh,
                                MaterialPtr material) {
  SceneObject& o = engine.scene().Create("thing");
  o.SetPosition(position);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = std::move(material);
  return r;
}

}  // namespace engine
