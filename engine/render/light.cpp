// The sun's registration and direction.
#include "engine/render/light.h"

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace engine {

void Light::Awake() {
  Handle<Light>& sun = engine().render().sun;
  if (!sun) sun = Handle<Light>(object().handle(), this);
}

void Light::OnDestroy() {
  // Only the light holding the slot clears it, so destroying another leaves the sun alone. The
  // slot then stays empty until some light awakes.
  Handle<Light>& sun = engine().render().sun;
  if (sun.get() == this) sun = {};
}

Vec3 Light::direction() const { return object().forward(); }

}  // namespace engine
