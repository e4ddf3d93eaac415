// Which shadow casters stand still: those go into a cached shadow map, the few that move
// (cars, walkers, a building growing) are drawn over a copy of it every frame.
#pragma once

#include <unordered_map>

#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class RenderState;

class CasterMotion {
 public:
  // A caster counts as settled once its mesh, material and world matrix have stayed the same
  // for settleFrames frames. A new caster counts as moving until then, so a car that just
  // appeared does not bring the cached map down at once; only when none were tracked (the
  // first frame of a scene) do the new ones count as settled from the start.
  explicit CasterMotion(int settleFrames = kSettleFrames) : settleFrames_(settleFrames) {}
  static constexpr int kSettleFrames = 120;

  // Once per frame, before the lists are collected: notes which casters moved. Forgets
  // casters that left the render state or stopped casting.
  void Update(const RenderState& state);
  bool Settled(const MeshRenderer& r) const;

 private:
  struct Seen {
    const Mesh* mesh;
    const Material* material;
    Mat4 world;
    int stillFrames;
    long frame;  // the last Update that saw it
  };
  int settleFrames_;
  long frame_ = 0;
  std::unordered_map<const MeshRenderer*, Seen> seen_;
};

}  // namespace engine
