// Small physics scenes for the tests: boxes, spheres and rigid bodies in a headless engine,
// and a component that counts the trigger events its object hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics_test {

constexpr float kStep = 0.02f;  // one frame of exactly one fixed step

struct TriggerLog : Component {
  int enters = 0;
  int exits = 0;
  std::vector<Collider*> inside;  // colliders entered and not yet left
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    inside.push_back(&other);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    std::erase(inside, &other);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  SceneObject& Place(const std::string& name, const Vec3& position, int layer = 0) {
    SceneObject& o = engine.scene().Create(name);
    o.SetPosition(position);
    o.layer = layer;
    return o;
  }
  // Sizes are set after AddComponent, as game code does; the world picks them up lazily.
  BoxCollider& AddBox(SceneObject& o, const Vec3& size, bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  SphereCollider& AddSphere(SceneObject& o, float radius, bool trigger = false) {
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  RigidBody& AddBody(SceneObject& o, bool gravity = true) {
    auto& body = o.AddComponent<RigidBody>();
    body.useGravity = gravity;
    return body;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kStep);
  }
  PhysicsWorld& physics() { return engine.physics(); }

  Engine engine;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::physics_test
