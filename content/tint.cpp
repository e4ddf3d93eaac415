// Per-instance marker colour.
#include "content/tint.h"

#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace content {

void Tint::Awake() {
  auto* renderer = object().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  // A renderer without a material gets a default one, so material_ is set whenever a renderer
  // exists.
  material_ = std::make_shared<engine::Material>(renderer->material ? *renderer->material
                                                                    : engine::Material{});
  renderer->material = material_;
}

void Tint::SetColor(const engine::Color& color) {
  if (!material_) return;
  material_->color = color;
  // Worked out on every call, so a marker returns to opaque drawing once its alpha is back at 1.
  material_->transparent = color.a < 1;
}

engine::Color Tint::color() const { return material_ ? material_->color : engine::Color{}; }

}  // namespace content
