// The base of the Bullet-side state of colliders and rigid bodies: what a Bullet collision
// object's user pointer leads to, and the flags the pair filters read.
#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class ColliderBody;
class RigidBodyState;
class SceneObject;

class PhysicsBody {
 public:
  enum class Kind { kCollider, kRigidBody };

  PhysicsBody(Kind kind, const SceneObject& object) : kind_(kind), object_(&object) {}
  virtual ~PhysicsBody() = default;
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  Kind kind() const { return kind_; }
  const SceneObject& sceneObject() const { return *object_; }  // the component's object
  ColliderBody* asCollider();     // null for a rigid body (defined in collider_body.h)
  RigidBodyState* asRigidBody();  // null for a collider (defined in rigid_body_state.h)

  static PhysicsBody& Of(const btCollisionObject& o) {
    return *static_cast<PhysicsBody*>(o.getUserPointer());
  }
  static PhysicsBody& Of(const btBroadphaseProxy& p) {
    return Of(*static_cast<const btCollisionObject*>(p.m_clientObject));
  }

  // Refreshed at every sync from the component and its object.
  int layer = 0;
  bool trigger = false;  // overlaps are reported, nothing is pushed
  bool dynamic = false;  // moved by the simulation (a rigid body that is not kinematic)
  bool mover = false;    // a rigid body, or a collider riding on one's object
  int moverSlot = -1;    // index in the world's list of movers in Bullet, or -1

 private:
  const Kind kind_;
  const SceneObject* object_;
};

}  // namespace engine
