// One rigid body in Bullet: a btRigidBody whose shape is the compound of the solid colliders on
// its object, or the one solid collider's own shape. Owned by the physics world while the
// RigidBody component lives.
#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstddef>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_body.h"

namespace engine {

class ColliderBody;
class RigidBody;

class RigidBodyState final : public PhysicsBody {
 public:
  explicit RigidBodyState(RigidBody& rigidBody);

  RigidBody& rigidBody() const { return *rigidBody_; }
  btRigidBody& body() { return body_; }
  const btRigidBody& body() const { return body_; }

  // Remakes the compound from the active solid members and the mass properties from it.
  void RebuildShape();
  // Flags and mass for the component's current settings. A change of kinematic needs the
  // body out of the Bullet world (Bullet sorts bodies into static and moving on adding).
  void Configure();
  // Moves the body to its object's pose; a dynamic body keeps its velocity.
  // sweep: a kinematic body travels there during the next step, pushing what is in the way;
  // otherwise the body jumps there.
  void PlaceAtObject(bool sweep);
  // The object pose that the body's pose stands for.
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  Pose objectPose() const;
  // True when game code moved the object since the body last placed or wrote it.
  bool ObjectMoved() const;
  // Writes the simulated pose back to the object, exactly as setting its world pose would.
  void WriteBack();
  // Hands forces, torques, velocities and settings of the component to Bullet for one step.
  void ApplyInputs(const Vec3& gravity, float dt);

  std::vector<ColliderBody*> members;   // every collider on the object
  std::vector<ColliderBody*> children;  // compound child i is children[i]
  // The collider a ray hit on this body: Bullet names the compound child, or none when the
  // body wears its one child's shape.
  ColliderBody* HitChild(int compoundChild) const {
    return children.size() == 1 ? children[0] : children[std::size_t(compoundChild)];
  }
  bool inWorld = false;
  bool kinematic = false;  // as configured
  float mass = 0;          // as configured
  std::size_t slot = 0;    // index in the world's body list

 private:
  void UpdateMassProps();
  void RememberObjectPose();

  // Bullet's damping for a drag per second and a step, remembered for the last pair.
  struct Damping {
    float For(float drag, float dt);
    float drag = -1;
    float dt = -1;
    float damping = 0;
  };
  Damping linearDamping_;
  Damping angularDamping_;

  RigidBody* rigidBody_;
  btCompoundShape compound_{/*enableDynamicAabbTree=*/false};
  btRigidBody body_;
  Vec3 centerOfMass_{0};  // in the object's axes, relative to its origin
  Vec3 lastPosition_{0};  // object pose as last placed or written
  Quat lastRotation_{1, 0, 0, 0};
};

inline RigidBodyState* PhysicsBody::asRigidBody() {
  return kind_ == Kind::kRigidBody ? static_cast<RigidBodyState*>(this) : nullptr;
}

}  // namespace engine
