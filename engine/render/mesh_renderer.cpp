// A mesh renderer's membership in the render state.
#include "engine/render/mesh_renderer.h"

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace engine {

void MeshRenderer::Awake() { engine().render().Register(this); }

void MeshRenderer::OnDestroy() { engine().render().Unregister(this); }

}  // namespace engine
