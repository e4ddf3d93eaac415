// Tracking how long each shadow caster has stood still.
#include "engine/render/caster_motion.h"

#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

void CasterMotion::Update(const RenderState& state) {
  const bool first = seen_.empty();
  ++frame_;
  for (const MeshRenderer* r : state.renderers()) {
    if (!DrawsInPass(*r, DrawPass::kShadowCasters)) continue;
    const Mat4& world = r->object().worldMatrix();
    auto [it, added] = seen_.try_emplace(
        r, Seen{r->mesh.get(), r->material.get(), world, first ? settleFrames_ : 0, frame_});
    Seen& s = it->second;
    s.frame = frame_;
    if (added) continue;
    // A new renderer at a freed address reads as one that moved: it settles like one.
    if (s.mesh != r->mesh.get() || s.material != r->material.get() || s.world != world) {
      s = Seen{r->mesh.get(), r->material.get(), world, 0, frame_};
    } else if (s.stillFrames < settleFrames_) {
      ++s.stillFrames;
    }
  }
  std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

bool CasterMotion::Settled(const MeshRenderer& r) const {
  const auto it = seen_.find(&r);
  return it != seen_.end() && it->second.stillFrames >= settleFrames_;
}

}  // namespace engine
