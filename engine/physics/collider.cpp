// Colliders register with the physics world for their lifetime.
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::Awake() { engine().physics().Add(*this); }

void Collider::OnDestroy() { engine().physics().Remove(*this); }

}  // namespace engine
