// Box and sphere colliders, solid or trigger. Sizes are local units, scaled by the object.
// A collider without a RigidBody on its object is static (it follows its object if moved).
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsBody;  // Bullet-side state, owned by the physics world

class Collider : public Component {
 public:
  Vec3 center{0};
  bool isTrigger = false;
  // `enabled` (from Component) switches the collider on and off.

  void Awake() override;
  void OnDestroy() override;

  PhysicsBody* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  PhysicsBody* body_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1};
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

}  // namespace engine
