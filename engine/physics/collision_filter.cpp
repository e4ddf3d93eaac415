// The pair filters of the physics world.
#include "engine/physics/collision_filter.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// The walk starts at o itself, so an object counts as within itself; a null parent ends it.
bool Within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

// Two children of one parent are not related: neither is above the other.
bool Related(const SceneObject& a, const SceneObject& b) { return Within(&a, b) || Within(&b, a); }

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsBody& pa = PhysicsBody::Of(*a);
  const PhysicsBody& pb = PhysicsBody::Of(*b);
  // A kinematic body over a solid static box is dropped, since neither side is dynamic or a
  // trigger; over a static trigger it is kept.
  return (pa.mover || pb.mover) && (pa.dynamic || pb.dynamic || pa.trigger || pb.trigger) &&
         !Related(pa.sceneObject(), pb.sceneObject());
}

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
    : btCollisionDispatcher(config), layers_(&layers) {
  setNearCallback(&NearCallback);
  // Bullet looks algorithms up by ordered shape types, so both orders are registered, and this
  // flag marks the one where the box comes first.
  boxSphere_.m_swapped = true;
  registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
  registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btVector3 minA, maxA, minB, maxB;
  // These bounds come from the shape at its current transform, not from the proxy, whose stored
  // box is wider.
  a.getCollisionShape()->getAabb(a.getWorldTransform(), minA, maxA);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), minB, maxB);
  if (TestAabbAgainstAabb2(minA, maxA, minB, maxB)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Without an algorithm the pair never reached the narrowphase, so it holds no contacts.
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  // Skipping the default callback also skips its contact refresh; points left from the last touch
  // would go on pushing the bodies apart.
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsBody& pa = PhysicsBody::Of(*a);
  const PhysicsBody& pb = PhysicsBody::Of(*b);
  // Refusing a pair does not clear contacts it already has, which is why Sync drops the contact
  // caches after a layer change.
  if (pa.trigger || pb.trigger || !layers_->Collide(pa.layer, pb.layer)) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace engine
