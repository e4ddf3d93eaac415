// The render state's list of renderers.
#include "engine/render/render_state.h"

#include <cassert>

namespace engine {

void RenderState::Register(MeshRenderer* r) {
  assert(r->renderIndex_ == MeshRenderer::kUnregistered && "renderer registered twice");
  // Taken before push_back, so it names the slot r is about to fill.
  r->renderIndex_ = renderers_.size();
  renderers_.push_back(r);
}

void RenderState::Unregister(MeshRenderer* r) {
  if (r->renderIndex_ == MeshRenderer::kUnregistered) return;
  assert(renderers_[r->renderIndex_] == r && "renderer belongs to another render state");
  MeshRenderer* last = renderers_.back();
  // If r is itself the last entry this changes nothing; the reset to kUnregistered must follow the
  // index update, which would otherwise overwrite it.
  renderers_[r->renderIndex_] = last;
  last->renderIndex_ = r->renderIndex_;
  renderers_.pop_back();
  r->renderIndex_ = MeshRenderer::kUnregistered;
}

}  // namespace engine
