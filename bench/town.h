// A benchmark town: static buildings with colliders and a little per-frame work, plus cars.
#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_state.h"

namespace engine {

// Lays out a repeatable scene: a flat ground, a square grid of box buildings that each tick a Bob,
// and cars that start in the air as rigid bodies. BuildTown only adds objects; stepping the engine
// is left to the caller.
struct Bob : Component {  // a little per-frame work, as game components do
  float t = 0;
  void Update() override { t += engine().time().deltaTime; }
};

inline void BuildTown(Engine& e, int statics, int bodies) {
  auto box = meshes::Box({1.6f, 2, 1.6f});
  auto mat = MakeMaterial({1, 1, 1, 1});
  SceneObject& ground = e.scene().Create("Ground");
  auto& g = ground.AddComponent<BoxCollider>();
  g.size = {400, 0.2f, 400};
  g.center = {0, -0.1f, 0};
  const int side = 71;
  for (int i = 0; i < statics; ++i) {
    SceneObject& o = e.scene().Create("Building");
    // Column i % 71 and row i / 71, two units apart: 0 lands at (-71, -71), 72 at (-69, -69).
    o.SetPosition({(i % side) * 2.f - side, 1, (i / side) * 2.f - side});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = box;
    r.material = mat;
    o.AddComponent<BoxCollider>().size = {1.6f, 2, 1.6f};
    o.AddComponent<Bob>();
  }
  for (int i = 0; i < bodies; ++i) {
    SceneObject& o = e.scene().Create("Car");
    // Twenty cars to a layer, further layers two units higher: car 25 starts at x -15, y 6.
    o.SetPosition({(i % 20) * 3.f - 30, 4 + (i / 20) * 2.f, 80});
    o.AddComponent<BoxCollider>().size = {0.8f, 0.5f, 1.6f};
    auto& rb = o.AddComponent<RigidBody>();
    rb.drag = 0.5f;
    rb.freezeRotationX = rb.freezeRotationZ = true;
  }
}

}  // namespace engine
