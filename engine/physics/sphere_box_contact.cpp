// Sphere against box in closed form: the nearest point of the box's core to the sphere's centre,
// or, with the centre inside the core, the way out through the nearest face.
#include "engine/physics/sphere_box_contact.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <initializer_list>
#include <new>

namespace engine {

namespace {

// Below this squared distance from the core the centre counts as inside it: no direction to
// the nearest point can be trusted there.
constexpr btScalar kInsideCore = SIMD_EPSILON;

}  // namespace

bool SphereMeetsBox(const btVector3& sphereCenter, btScalar radius, const btTransform& box,
                    const btVector3& coreHalfExtents, btScalar margin, btScalar reach,
                    SphereBoxTouch& touch) {
  const btVector3 local = box.invXform(sphereCenter);
  btVector3 nearest = local;
  nearest.setMax(-coreHalfExtents);
  nearest.setMin(coreHalfExtents);
  const btVector3 away = local - nearest;
  const btScalar gap2 = away.length2();
  const btScalar contact = radius + margin;
  if (gap2 > (contact + reach) * (contact + reach)) return false;

  btVector3 normal;
  btScalar distance;
  if (gap2 > kInsideCore) {
    const btScalar gap = btSqrt(gap2);
    normal = away / gap;
    distance = gap - contact;
  } else {
    // Out through the face nearest the centre; on a tie the first axis, the positive side.
    int axis = 0;
    btScalar sign = 1, depth = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i)
      for (const btScalar s : {btScalar(1), btScalar(-1)}) {
        const btScalar toFace = coreHalfExtents[i] - s * local[i];
        if (toFace < depth) {
          depth = toFace;
          axis = i;
          sign = s;
        }
      }
    normal.setZero();
    normal[axis] = sign;
    nearest[axis] = sign * coreHalfExtents[axis];
    distance = -depth - contact;
  }
  touch.normal = box.getBasis() * normal;
  touch.pointOnBox = box(nearest + normal * margin);
  touch.distance = distance;
  return true;
}

SphereBoxContact::SphereBoxContact(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* body0,
                                   const btCollisionObjectWrapper* body1, bool boxFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(info.m_manifold),
      boxFirst_(boxFirst) {}

SphereBoxContact::~SphereBoxContact() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxContact::processCollision(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) {  // made on first use, with the pair's bodies in the pair's order
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
  result->setPersistentManifold(manifold_);
  const btCollisionObjectWrapper* sphereWrap = boxFirst_ ? body1 : body0;
  const btCollisionObjectWrapper* boxWrap = boxFirst_ ? body0 : body1;
  const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const btVector3& center = sphereWrap->getWorldTransform().getOrigin();
  const btScalar radius = sphere->getRadius();
  SphereBoxTouch touch;
  if (SphereMeetsBox(center, radius, boxWrap->getWorldTransform(),
                     box->getHalfExtentsWithoutMargin(), box->getMargin(),
                     manifold_->getContactBreakingThreshold(), touch)) {
    // Bullet takes the normal on the second body and the point on it.
    if (boxFirst_)
      result->addContactPoint(-touch.normal, center - touch.normal * radius, touch.distance);
    else
      result->addContactPoint(touch.normal, touch.pointOnBox, touch.distance);
  }
  if (ownManifold_) result->refreshContactPoints();
}

void SphereBoxContact::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* SphereBoxContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxContact));
  return new (memory) SphereBoxContact(info, body0, body1, m_swapped);
}

}  // namespace engine
