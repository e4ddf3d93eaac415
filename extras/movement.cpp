// Constant drift by the frame's game time.
#include "extras/movement.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

void Movement::Update() { object().Translate(movementVector * engine().time().deltaTime); }

}  // namespace game
