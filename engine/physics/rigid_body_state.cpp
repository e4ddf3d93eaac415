// A rigid body's compound shape, mass properties, pose exchange with its object, and the
// per-step hand-over of forces and settings to Bullet.
#include "engine/physics/rigid_body_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

constexpr float kMinMass = 1e-4f;  // below this Bullet would take the body for a static one

}  // namespace

// Our drag slows a body by 1 / (1 + drag * dt) per step; Bullet multiplies by
// (1 - damping) ^ dt, so this is the damping that gives the same step. Kept for the last drag
// and step: two powers for each of a hundred cars at every step added up.
float RigidBodyState::Damping::For(float d, float step) {
  if (d == drag && step == dt) return damping;
  drag = d;
  dt = step;
  damping = drag <= 0 || dt <= 0 ? 0 : 1 - std::pow(1 + drag * dt, -1 / dt);
  return damping;
}

RigidBodyState::RigidBodyState(RigidBody& rigidBody)
    : PhysicsBody(Kind::kRigidBody, rigidBody.object()),
      rigidBody_(&rigidBody),
      body_(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &compound_)) {
  body_.setUserPointer(static_cast<PhysicsBody*>(this));
  mover = true;
  // Gravity is set per body each step. No gyroscopic term: Bullet adds it past the angular
  // factor, so it would turn a body about a frozen axis.
  body_.setFlags(BT_DISABLE_WORLD_GRAVITY);
  // Bullet's defaults (0.8 units/s, 1 rad/s) would put slowly rolling bodies to sleep.
  body_.setSleepingThresholds(0.05f, 0.05f);
}

void RigidBodyState::RebuildShape() {
  while (compound_.getNumChildShapes() > 0)
    compound_.removeChildShapeByIndex(compound_.getNumChildShapes() - 1);
  children.clear();
  Vec3 weighted(0);
  float total = 0;
  for (ColliderBody* m : members) {
    if (!m->inCompound) continue;
    children.push_back(m);
    weighted += m->offset() * m->volume();
    total += m->volume();
  }
  // The body turns about the centroid of its colliders, not about its object's origin.
  centerOfMass_ = children.size() == 1 ? children[0]->offset()
                  : total > 0          ? weighted / total
                                       : Vec3(0);
  for (ColliderBody* c : children)
    compound_.addChildShape(
        btTransform(btQuaternion::getIdentity(), ToBt(c->offset() - centerOfMass_)), c->shape());
  // A lone collider sits at the centre of mass, so the body can wear its shape directly and
  // spare every contact the compound's detour. The compound still gives the mass properties.
  body_.setCollisionShape(children.size() == 1 ? static_cast<btCollisionShape*>(children[0]->shape())
                                               : &compound_);
  UpdateMassProps();
}

void RigidBodyState::UpdateMassProps() {
  if (kinematic) {
    body_.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float m = std::max(mass, kMinMass);
    btVector3 inertia;
    if (children.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * m);  // a solid ball of radius 0.5
    else
      compound_.calculateLocalInertia(m, inertia);
    body_.setMassProps(m, inertia);
  }
  body_.updateInertiaTensor();
}

void RigidBodyState::Configure() {
  kinematic = rigidBody_->isKinematic;
  mass = rigidBody_->mass;
  dynamic = !kinematic;
  int flags = body_.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_.setCollisionFlags(flags);
  UpdateMassProps();
  body_.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body_.setDeactivationTime(0);
}

void RigidBodyState::PlaceAtObject(bool sweep) {
  const SceneObject& o = rigidBody_->object();
  const Quat rotation = o.rotation();
  const btTransform t = ToBt(rotation, o.position() + rotation * centerOfMass_);
  body_.setWorldTransform(t);
  if (!sweep) body_.setInterpolationWorldTransform(t);
  if (!kinematic) {
    body_.updateInertiaTensor();
    body_.activate(true);
  }
  RememberObjectPose();
}

RigidBodyState::Pose RigidBodyState::objectPose() const {
  const btTransform& t = body_.getWorldTransform();
  const Quat rotation = ToGlm(t.getRotation());
  return {ToGlm(t.getOrigin()) - rotation * centerOfMass_, rotation};
}

bool RigidBodyState::ObjectMoved() const {
  const SceneObject& o = rigidBody_->object();
  return o.position() != lastPosition_ || o.rotation() != lastRotation_;
}

void RigidBodyState::WriteBack() {
  SceneObject& o = rigidBody_->object();
  const Pose pose = objectPose();
  // Bodies that share a parent reuse its inverse placement, which the parent keeps.
  o.SetPosition(pose.position);
  o.SetRotation(pose.rotation);
  RememberObjectPose();
}

void RigidBodyState::RememberObjectPose() {
  const SceneObject& o = rigidBody_->object();
  lastPosition_ = o.position();
  lastRotation_ = o.rotation();
}

void RigidBodyState::ApplyInputs(const Vec3& gravity, float dt) {
  RigidBody& rb = *rigidBody_;
  const Vec3 force = std::exchange(rb.pendingForce_, Vec3(0));
  const Vec3 torque = std::exchange(rb.pendingTorque_, Vec3(0));
  const bool velocitySet = std::exchange(rb.velocitySet_, false);
  const bool angularVelocitySet = std::exchange(rb.angularVelocitySet_, false);
  if (kinematic) return;  // Bullet derives a kinematic body's velocity from its moves

  body_.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  body_.setDamping(linearDamping_.For(rb.drag, dt), angularDamping_.For(rb.angularDrag, dt));
  const btVector3 free(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1,
                       rb.freezeRotationZ ? 0 : 1);
  body_.setAngularFactor(free);
  if (velocitySet) body_.setLinearVelocity(ToBt(rb.pendingVelocity_));
  if (force != Vec3(0)) body_.applyCentralForce(ToBt(force));
  // Torque becomes angular velocity here rather than in Bullet's solver, which would pass it
  // through the inertia tensor past the angular factor and so turn frozen axes.
  btVector3 spin =
      angularVelocitySet ? ToBt(rb.pendingAngularVelocity_) : body_.getAngularVelocity();
  spin += body_.getInvInertiaTensorWorld() * ToBt(torque) * dt;
  body_.setAngularVelocity(spin * free);
  if (velocitySet || angularVelocitySet || force != Vec3(0) || torque != Vec3(0)) body_.activate();
}

}  // namespace engine
