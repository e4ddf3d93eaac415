// In the world: the arrows framing the footprint (attached to the placement cursor) and the
// coverage circle of a service.
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"

namespace game {

void BuildPlacementOverlays(engine::Engine& e, InputManager& input, const ControlTemplates& t) {
  if (t.arrow) {
    engine::SceneObject& frame = e.scene().Create("PlacementArrows", &input.object());
    for (const float yaw : {0.f, 90.f, 180.f, 270.f})
      input.arrows.push_back(
          e.scene().Instantiate(*t.arrow, frame.position(), yaw, &frame).handle());
    input.arrowRect = frame.handle();
  }
  if (t.circle) input.CircleCanvas = e.scene().Instantiate(*t.circle).handle();
}

}  // namespace game
