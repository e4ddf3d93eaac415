// The pair filters of the physics world.
#include "engine/physics/collision_filter.h"

#include "engine/scene/scene_object.h"

namespace engine {

namespace {

bool Within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

bool Related(const SceneObject& a, const SceneObject& b) { return Within(&a, b) || Within(&b, a); }

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsBody& pa = PhysicsBody::Of(*a);
  const PhysicsBody& pb = PhysicsBody::Of(*b);
  return (pa.mover || pb.mover) && (pa.dynamic || pb.dynamic || pa.trigger || pb.trigger) &&
         !Related(pa.sceneObject(), pb.sceneObject());
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsBody& pa = PhysicsBody::Of(*a);
  const PhysicsBody& pb = PhysicsBody::Of(*b);
  if (pa.trigger || pb.trigger || !layers_->Collide(pa.layer, pb.layer)) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace engine
