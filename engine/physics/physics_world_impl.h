// The insides of the physics world, shared by its step (physics_world.cpp) and its queries
// (physics_queries.cpp): the Bullet objects and the Bullet-side state of every component.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider_body.h"
#include "engine/physics/collider_watch.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_state.h"
#include "engine/physics/trigger_events.h"

namespace engine {

// Calls f(PhysicsBody&) for each Bullet object whose bounds meet an axis-aligned box.
template <class F>
class AabbVisitor : public btBroadphaseAabbCallback {
 public:
  explicit AabbVisitor(F f) : f_(std::move(f)) {}
  bool process(const btBroadphaseProxy* proxy) override {
    f_(PhysicsBody::Of(*proxy));
    return true;
  }

 private:
  F f_;
};

// Bullet's default pools (4096 contact manifolds and as many pair algorithms) are written
// through when made, some 4 MB resident; a full city touches a few hundred pairs, and Bullet
// allocates beyond a pool when one runs out.
inline btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

struct PhysicsWorld::Impl {
  explicit Impl(Engine& engine);
  ~Impl();

  // Brings Bullet up to date with the components and their objects: enabled and active
  // state, shapes, layers, static poses, moved kinematic and teleported bodies.
  void Sync();
  // Before a query: Sync unless nothing moved, appeared or was (de)activated since the last
  // one in this frame. A collider field changed after a query in the same frame (size,
  // enabled, layer) with nothing moving is seen from the next frame or step on.
  void SyncForQuery();
  void NoteSynced();
  // Marks the colliders on the objects the scene lists as moved since the last sync.
  void NoteMovedObjects();
  void SyncCollider(ColliderWatch& w);
  void SyncBody(RigidBodyState& b);

  // Keeps the list of movers in Bullet and the count of static colliders per layer.
  void Enlist(PhysicsBody& p, btCollisionObject& o);
  void Unlist(PhysicsBody& p);

  void Insert(ColliderBody& c);
  // announce: its static trigger pairs end with exits (not when it is being destroyed).
  void Withdraw(ColliderBody& c, bool announce = true);
  void Insert(RigidBodyState& b);
  void Withdraw(RigidBodyState& b);
  // Remakes a body's compound after a change of its colliders.
  void Rebuild(RigidBodyState& b);
  // Forgets a component that is going away.
  void Discard(ColliderBody& c);
  void Discard(RigidBodyState& b);

  // Drops Bullet's cached contacts, so a change of the layer matrix holds at once.
  void DropContactCaches();
  // Records every overlapping (trigger, other) collider pair of the broadphase's pairs.
  void FindTriggerOverlaps();
  // Finds again which static colliders a static one overlaps, after it came or moved.
  void RefreshStaticPartners(ColliderBody& c);
  void DropStaticPartners(ColliderBody& c, bool announce);
  // Makes `now` (sorted) c's partner list, on both sides; `now` gets the old list.
  void SetStaticPartners(ColliderBody& c, std::vector<ColliderBody*>& now, bool announce);

  // Calls f(collider, its world shape) for a standalone collider, or for each collider in a
  // rigid body's compound.
  template <class F>
  void ForEachCollider(PhysicsBody& p, F&& f) {
    if (ColliderBody* c = p.asCollider()) {
      f(*c, c->worldShape());
      return;
    }
    const RigidBodyState& b = *p.asRigidBody();
    const RigidBodyState::Pose pose = b.objectPose();
    for (ColliderBody* c : b.children) f(*c, c->ShapeAt(pose.position, pose.rotation));
  }

  Engine& engine;
  LayerMatrix layers;
  bool layersChanged = false;
  btDefaultCollisionConfiguration config{CollisionPools()};
  ContactDispatcher dispatcher{&config, layers};
  btDbvtBroadphase broadphase;
  PairFilter pairFilter;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<ColliderWatch> colliders;  // index: ColliderBody::slot
  std::uint64_t collidersMade = 0;       // the last serial given
  std::uint64_t syncedChanges = 0;  // the scene's change count at the last sync
  long syncedFrame = -1;
  std::vector<std::unique_ptr<RigidBodyState>> bodies;
  // Rigid bodies and their riders in Bullet (index: PhysicsBody::moverSlot), and the static
  // colliders in Bullet per layer: a ray on layers without static colliders (a car looking
  // ahead for cars) tests the movers alone rather than walking the city's broadphase tree.
  struct Mover {
    btVector3 boundsMin, boundsMax;  // Bullet's bounds as of moverBoundsAt
    btCollisionObject* object;
    std::uint32_t layerBit;
    bool trigger;
  };
  std::vector<Mover> movers;
  std::array<int, LayerMatrix::kLayers> staticsOnLayer{};
  std::uint32_t staticLayers = 0;  // bit per layer with a static collider in Bullet
  // Bumped whenever Bullet's bounds of a body may have changed (every sync and step) and
  // whenever the movers come or go.
  std::uint64_t boundsVersion = 0;
  std::uint64_t moverBoundsAt = 0;  // boundsVersion when movers' bounds were copied
  // The movers again, by the low x of their bounds, and the widest of them along x: the
  // movers whose bounds meet an x range start within that width of its low end.
  std::vector<Mover> moversByX;
  float moverWidth = 0;
  // Copies Bullet's bounds of the movers and sorts them, unless they are current.
  void RefreshMoverBounds();
  TriggerEvents triggers;
  std::vector<ColliderBody*> partnersScratch;  // reused by RefreshStaticPartners
  std::vector<ObjectHandle> movedScratch;       // reused by NoteMovedObjects
};

}  // namespace engine
