// A collider's Bullet shape and standalone collision object, rebuilt when its inputs change.
#include "engine/physics/collider_body.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Degenerate sizes (a flat box, a zero scale) keep a sliver of volume so Bullet stays sound.
constexpr float kMinExtent = 1e-3f;  // world units

}  // namespace

ColliderBody::ColliderBody(Collider& collider)
    : PhysicsBody(Kind::kCollider, collider.object()), collider_(&collider) {
  object_.setUserPointer(static_cast<PhysicsBody*>(this));
}

void ColliderBody::Apply(const Inputs& in) {
  layer = in.layer;
  trigger = in.trigger;
  const Vec3 scale = glm::abs(in.scale);
  if (in.sphere) {
    const float radius = std::max(in.dims.x * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    local_ = WorldShape::Sphere(in.center * in.scale, radius);
    shape_ = std::make_unique<btSphereShape>(radius);
  } else {
    const Vec3 half = glm::max(glm::abs(in.dims) * scale * 0.5f, Vec3(kMinExtent));
    local_ = WorldShape::Box(in.center * in.scale, glm::mat3(1), half);
    shape_ = std::make_unique<btBoxShape>(ToBt(half));
  }
  object_.setCollisionShape(shape_.get());
  object_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (in.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // Static objects sleep, so Bullet's per-step bounding box pass skips them.
  object_.forceActivationState(ISLAND_SLEEPING);
}

void ColliderBody::PlaceAt(const Mat4& objectMatrix) {
  const Quat rotation = collider_->object().rotation();
  worldShape_ = ShapeAt(Vec3(objectMatrix[3]), rotation);
  object_.setWorldTransform(ToBt(rotation, worldShape_.center));
}

WorldShape ColliderBody::ShapeAt(const Vec3& objectPosition, const Quat& objectRotation) const {
  WorldShape s = local_;
  s.axes = glm::mat3_cast(objectRotation);
  s.center = objectPosition + s.axes * local_.center;
  return s;
}

float ColliderBody::volume() const {
  if (local_.kind == WorldShape::Kind::kSphere)
    return 4.f / 3.f * glm::pi<float>() * local_.radius * local_.radius * local_.radius;
  return 8 * local_.halfExtents.x * local_.halfExtents.y * local_.halfExtents.z;
}

}  // namespace engine
