// One collider in Bullet: its shape, and its own static collision object unless the shape is
// a child of its rigid body's compound. Owned by the physics world while the collider lives.
#pragma once

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Collider;

class ColliderBody final : public PhysicsBody {
 public:
  explicit ColliderBody(Collider& collider);

  // What the shape and the filters depend on, read from the collider and its object.
  struct Inputs {
    Vec3 center{0};
    Vec3 dims{0};   // box size, or (radius, 0, 0) for a sphere
    Vec3 scale{1};  // the object's world scale
    int layer = 0;
    bool sphere = false;
    bool trigger = false;
    bool active = false;  // enabled and its object active in the hierarchy
    bool operator==(const Inputs&) const = default;
  };
  // Rebuilds the shape for new inputs (scale baked into the dimensions).
  void Apply(const Inputs& in);
  // Places the standalone collision object and the world shape at the object's pose.
  void PlaceAt(const Mat4& objectMatrix);

  // The shape at an object pose: its own for a standalone collider, its rigid body's for a
  // compound child.
  WorldShape ShapeAt(const Vec3& objectPosition, const Quat& objectRotation) const;

  Collider& collider() const { return *collider_; }
  btConvexInternalShape* shape() const { return shape_.get(); }
  btCollisionObject& collisionObject() { return object_; }
  const WorldShape& worldShape() const { return worldShape_; }
  Vec3 offset() const { return local_.center; }  // the shape's centre in its object's axes
  float volume() const;                          // world units cubed

  RigidBodyState* owner = nullptr;  // the rigid body on the same object, if any
  bool inCompound = false;          // a child of owner's compound shape
  bool inWorld = false;             // the standalone collision object is in the Bullet world
  std::size_t slot = 0;             // index in the world's collider list
  std::uint64_t serial = 0;         // order of coming: what orders trigger events, not addresses
  // Static colliders this static one overlaps, either side a trigger; sorted, kept on both
  // sides. Changes only when one of the two moves, comes or goes.
  std::vector<ColliderBody*> staticPartners;

 private:
  Collider* collider_;
  WorldShape local_;  // the shape in its object's axes, scale applied
  std::unique_ptr<btConvexInternalShape> shape_;
  btCollisionObject object_;
  WorldShape worldShape_;
};

inline ColliderBody* PhysicsBody::asCollider() {
  return kind_ == Kind::kCollider ? static_cast<ColliderBody*>(this) : nullptr;
}

}  // namespace engine
