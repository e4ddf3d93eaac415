// RigidBody's game-facing side: forces, torques and velocities wait for the next physics step.
#include "engine/physics/rigid_body.h"

#include "engine/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Forces and torques add up in pending sums, while a set velocity replaces the last one and raises
// a flag. RigidBodyState::ApplyInputs takes the sums and lowers the flags once per step, dropping
// them unused for a kinematic body.
void RigidBody::Awake() { engine().physics().Add(*this); }

void RigidBody::OnDestroy() { engine().physics().Remove(*this); }

void RigidBody::AddForce(const Vec3& force) { pendingForce_ += force; }

void RigidBody::AddRelativeForce(const Vec3& localForce) {
  // Turned to world space at the call, so turning the object before the step leaves this force's
  // direction alone.
  AddForce(object().TransformDirection(localForce));
}

void RigidBody::AddTorque(const Vec3& torque) { pendingTorque_ += torque; }

void RigidBody::AddRelativeTorque(const Vec3& localTorque) {
  AddTorque(object().TransformDirection(localTorque));
}

Vec3 RigidBody::velocity() const {
  // A value still waiting wins over Bullet's, so a get right after a set agrees with it.
  if (velocitySet_ || !body_) return pendingVelocity_;
  return ToGlm(body_->asRigidBody()->body().getLinearVelocity());
}

void RigidBody::SetVelocity(const Vec3& v) {
  pendingVelocity_ = v;
  // The flag marks the request, not the value, so setting zero does stop the body.
  velocitySet_ = true;
}

Vec3 RigidBody::angularVelocity() const {
  if (angularVelocitySet_ || !body_) return pendingAngularVelocity_;
  return ToGlm(body_->asRigidBody()->body().getAngularVelocity());
}

// Frozen axes are cleared only at the hand-over: with freezeRotationX, (2, 3, 0) reads back
// unchanged until the step makes it (0, 3, 0).
void RigidBody::SetAngularVelocity(const Vec3& w) {
  pendingAngularVelocity_ = w;
  angularVelocitySet_ = true;
}

}  // namespace engine
