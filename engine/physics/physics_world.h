// The Bullet world: bodies for colliders, the fixed step, rays, box overlaps, trigger events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;
class Collider;
class RigidBody;
class SceneObject;

constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity{0, -9.81f, 0};
  // Whether objects on two layers collide (both ways). All pairs collide by default.
  void SetLayerCollision(int a, int b, bool collide);

  // One fixed step of dt seconds: sync colliders from their objects, apply forces, simulate,
  // write dynamic bodies back, then send trigger enter / leave events.
  void Step(float dt);

  // Nearest hit along the ray within maxDistance against colliders on layers in mask.
  // Disabled colliders and inactive objects are never hit.
  bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit,
               bool hitTriggers = true);
  // From the main camera through a screen point (pixels, origin bottom-left).
  bool RaycastFromScreen(const Vec2& screenPoint, float maxDistance, std::uint32_t layerMask,
                         RaycastHit* hit);
  // Every enabled collider that overlaps the axis-aligned box.
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                    std::uint32_t layerMask = kAllLayers);

  // Called by colliders and rigid bodies.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(RigidBody& b);
  void Remove(RigidBody& b);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
