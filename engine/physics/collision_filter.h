// Which pairs of Bullet objects are worth looking at: the broadphase keeps a pair only when
// a body can push or report a trigger there; the narrowphase skips trigger pairs (the world
// tests those itself) and pairs whose layers do not collide. Spheres meet boxes in closed form.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_box_contact.h"

namespace engine {

// One object is the other or lies below it. Colliders so related never meet: a body is not
// pushed or triggered by what it carries, and a piece does not trigger on its own parts.
bool Related(const SceneObject& a, const SceneObject& b);

// A pair needs a rigid body (or a collider riding on one) and either a simulated body or a
// trigger. Static against static (thousands of touching city pieces) never becomes a pair;
// the world tracks static trigger overlaps itself when a static collider moves. Decided when
// the pair forms, so a later change of parents holds from the next time the two meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class ContactDispatcher : public btCollisionDispatcher {
 public:
  ContactDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers);

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  // Runs the narrowphase only when the two shapes' own bounds meet: the broadphase bounds
  // carry Bullet's contact margin, and a car wearing its sphere directly would otherwise
  // meet every neighbouring road box in GJK. A pair that stops meeting loses its contacts.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);

 private:
  const LayerMatrix* layers_;
  SphereBoxContact::CreateFunc sphereBox_, boxSphere_;  // cars on roads: no GJK
};

}  // namespace engine
