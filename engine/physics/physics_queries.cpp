// Queries on the physics world: the nearest ray hit and the colliders inside a box. The first
// query of a frame, and any query after an object with a collider or body moved or an object
// was (de)activated or re-parented, first brings Bullet up to date; that check reads every
// collider and its object (about 0.1 ms for 5,000), the ray or box itself is cheap. Rays on
// layers that hold only rigid bodies and their riders skip the broadphase tree.
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/render/render_state.h"

namespace engine {

namespace {

// Longer rays are cut: Bullet places hits by a fraction of the ray in single precision, so a
// 10 km ray still puts a hit within a millimetre.
constexpr float kMaxRayDistance = 10000;

// The nearest hit on the mask, remembering which compound child a rigid body's hit was on.
class NearestHit : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestHit(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody& p = PhysicsBody::Of(*proxy);
    return Wants(LayerBit(p.layer), p.trigger);
  }
  bool Wants(std::uint32_t layerBit, bool trigger) const {
    return (layerMask_ & layerBit) && (triggers_ || !trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet calls this only for a hit nearer than the nearest so far.
    child_ = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  int child() const { return child_; }

 private:
  std::uint32_t layerMask_;
  bool triggers_;
  int child_ = -1;
};

// False when the segment passes a sphere object well outside it, where Bullet's ray test could
// not hit it either: a car's look-ahead ray starts just in front of its own sphere, inside the
// sphere's bounds, and Bullet's test of a ray against a sphere is an iterative convex cast.
bool MayHitSphere(const btCollisionObject& o, const btVector3& from, const btVector3& to) {
  constexpr btScalar kRoom = 0.01f;  // world units: rounding errors are far smaller
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return true;
  const btVector3& center = o.getWorldTransform().getOrigin();
  const btVector3 along = to - from;
  const btScalar t =
      btClamped((center - from).dot(along) / along.length2(), btScalar(0), btScalar(1));
  const btScalar reach = static_cast<const btSphereShape*>(shape)->getRadius() + kRoom;
  return (from + along * t - center).length2() <= reach * reach;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                           RaycastHit* hit, bool hitTriggers) {
  const float length = std::min(maxDistance, kMaxRayDistance);
  const float directionLength = glm::length(ray.direction);
  if (!(length > 0) || !(directionLength > 0)) return false;
  impl_->SyncForQuery();
  const Vec3 direction = ray.direction / directionLength;
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + direction * length);
  NearestHit nearest(from, to, layerMask, hitTriggers);
  if (layerMask & impl_->staticLayers) {
    impl_->world.rayTest(from, to, nearest);
  } else {
    // Bullet's own ray test calls rayTestSingle for each object whose bounds the ray meets;
    // this calls it for each mover whose bounds meet the ray's box, which covers those.
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    impl_->RefreshMoverBounds();
    const std::vector<Impl::Mover>& byX = impl_->moversByX;
    // Generous by a rounding error or two: a mover let in here is still tested exactly.
    float start = low.x() - impl_->moverWidth;
    start -= std::abs(start) * 1e-5f + 1e-5f;
    auto m = std::lower_bound(byX.begin(), byX.end(), start, [](const Impl::Mover& e, float x) {
      return e.boundsMin.x() < x;
    });
    for (; m != byX.end() && m->boundsMin.x() <= high.x(); ++m) {
      if (!nearest.Wants(m->layerBit, m->trigger) ||
          !TestAabbAgainstAabb2(low, high, m->boundsMin, m->boundsMax) ||
          !MayHitSphere(*m->object, from, to))
        continue;
      btCollisionWorld::rayTestSingle(fromPose, toPose, m->object, m->object->getCollisionShape(),
                                      m->object->getWorldTransform(), nearest);
      if (!hit && nearest.hasHit()) break;  // any hit answers a yes-or-no question
    }
  }
  if (!nearest.hasHit()) return false;
  if (hit) {
    PhysicsBody& p = PhysicsBody::Of(*nearest.m_collisionObject);
    ColliderBody* c = p.asCollider();
    if (!c) {
      const RigidBodyState& b = *p.asRigidBody();
      assert(b.children.size() == 1 ||
             (nearest.child() >= 0 && std::size_t(nearest.child()) < b.children.size()));
      c = b.HitChild(nearest.child());
    }
    hit->collider = &c->collider();
    hit->object = &c->collider().object();
    hit->point = ToGlm(nearest.m_hitPointWorld);
    hit->normal = glm::normalize(ToGlm(nearest.m_hitNormalWorld));
    hit->distance = nearest.m_closestHitFraction * length;
  }
  return true;
}

bool PhysicsWorld::RaycastFromScreen(const Vec2& screenPoint, float maxDistance,
                                     std::uint32_t layerMask, RaycastHit* hit) {
  const Camera* camera = impl_->engine.render().camera.get();
  if (!camera) return false;
  return Raycast(camera->ScreenPointToRay(screenPoint, impl_->engine.display()), maxDistance,
                 layerMask, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                std::uint32_t layerMask) {
  impl_->SyncForQuery();
  const Vec3 half = glm::abs(halfExtents);
  const WorldShape box = WorldShape::Box(center, glm::mat3(1), half);
  std::vector<Collider*> found;
  AabbVisitor visitor([&](PhysicsBody& p) {
    impl_->ForEachCollider(p, [&](ColliderBody& c, const WorldShape& shape) {
      if ((layerMask & LayerBit(c.layer)) && ShapesOverlap(box, shape))
        found.push_back(&c.collider());
    });
  });
  impl_->broadphase.aabbTest(ToBt(center - half), ToBt(center + half), visitor);
  return found;
}

}  // namespace engine
