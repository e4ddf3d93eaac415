// A dynamic body made of its object's colliders, moved by the physics step.
#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsBody;

class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;            // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved by its object's transform, pushes others
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  void Awake() override;
  void OnDestroy() override;

  // Forces and torques (world space) act during the next physics step, then clear.
  void AddForce(const Vec3& force);
  void AddRelativeForce(const Vec3& localForce);
  void AddTorque(const Vec3& torque);
  void AddRelativeTorque(const Vec3& localTorque);
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

 private:
  friend class PhysicsWorld;
  friend class RigidBodyState;  // hands the pending values to Bullet at the next step
  PhysicsBody* body_ = nullptr;
  Vec3 pendingForce_{0};
  Vec3 pendingTorque_{0};
  Vec3 pendingVelocity_{0};
  bool velocitySet_ = false;
  Vec3 pendingAngularVelocity_{0};
  bool angularVelocitySet_ = false;
};

}  // namespace engine
