// The physics world's life cycle: registering components, keeping Bullet in step with them,
// the fixed step with its write-back to objects, and trigger events.
//
// Colliders without a RigidBody on their object are static Bullet objects that follow their
// object; each sync compares the world matrix of each object the scene lists as moved with
// the one last placed, and every collider's own fields with those last seen, so an unmoved
// collider costs a few reads. Shapes are rebuilt only when their inputs change.
// Trigger overlaps between two static colliders are looked up only when one of them comes or
// moves; pairs with a rigid body come from Bullet's broadphase pairs at every step.
// Disabling a collider or deactivating its object takes it out of Bullet (its trigger pairs
// end with OnTriggerExit at the next step); destroying it drops its pairs silently, since its
// object is being torn down.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include <cstring>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Every Bullet object is in one group that meets all; PairFilter decides instead.
constexpr int kFilterGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFilterMask = btBroadphaseProxy::AllFilter;

// Removes list[slot] by moving the last entry there; body(entry) gives an entry's owner of
// the slot number.
template <class T, class Body>
void SwapRemove(std::vector<T>& list, std::size_t slot, Body body) {
  std::swap(list[slot], list.back());
  body(list[slot]).slot = slot;
  list.pop_back();
}

}  // namespace

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  // Static objects sleep and are moved by hand, so Bullet need not refresh every box.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b->inWorld) Withdraw(*b);
  for (ColliderWatch& w : colliders)
    if (w.body->inWorld) Withdraw(*w.body);
}

void PhysicsWorld::Impl::Sync() {
  if (layersChanged) {
    DropContactCaches();
    for (ColliderWatch& w : colliders)
      if (w.body->inWorld && !w.body->mover && w.body->trigger) RefreshStaticPartners(*w.body);
    layersChanged = false;
  }
  NoteMovedObjects();
  // Each collider and its object sit somewhere on the heap; fetching them a few entries ahead
  // overlaps the cache misses that bound this loop.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (i + kAhead < colliders.size()) {
      const ColliderWatch& next = colliders[i + kAhead];
      __builtin_prefetch(&next.collider->center);
      __builtin_prefetch(&next.object->layer);
    }
    ColliderWatch& w = colliders[i];
    if (!w.moved && !w.recheck && w.ShowsSeen()) continue;  // the common case: nothing changed
    SyncCollider(w);
  }
  for (auto& b : bodies) SyncBody(*b);
  NoteSynced();
}

void PhysicsWorld::Impl::NoteMovedObjects() {
  engine.scene().TakeMovedWatched(movedScratch);
  for (const ObjectHandle& h : movedScratch) {
    const SceneObject* o = h.get();
    if (!o) continue;
    for (const auto& component : o->components())
      if (const auto* c = ComponentCast<Collider>(component.get()); c && c->body())
        colliders[c->body()->asCollider()->slot].moved = true;
  }
}

void PhysicsWorld::Impl::NoteSynced() {
  ++boundsVersion;
  syncedChanges = engine.scene().changeCount();
  syncedFrame = engine.time().frameCount;
}

void PhysicsWorld::Impl::SyncForQuery() {
  if (syncedChanges == engine.scene().changeCount() && syncedFrame == engine.time().frameCount)
    return;
  Sync();
}

void PhysicsWorld::Impl::SyncCollider(ColliderWatch& w) {
  // An object the scene did not list kept its matrix: reading that would cost a cache miss or
  // two for each of thousands of static colliders.
  const bool look = w.moved || w.recheck;
  w.moved = false;
  const Mat4& placement = look ? w.object->worldMatrix() : w.seenMatrix;
  // Bit for bit: cheaper than sixteen float comparisons, and the same for real moves.
  const bool moved = look && std::memcmp(&placement, &w.seenMatrix, sizeof(Mat4)) != 0;
  const ColliderBody::Inputs in = w.Read(moved ? w.object->lossyScale() : w.seen.scale);
  if (!moved && !w.recheck && in == w.seen) return;  // listed, yet nothing changed

  ColliderBody& c = *w.body;
  const bool child = c.owner && in.active && !in.trigger;
  const bool mover = c.owner != nullptr;
  if (w.recheck || !(in == w.seen) || child != c.inCompound || mover != c.mover) {
    if (c.inWorld) Withdraw(c);  // added again below with its new shape and flags
    const bool wasChild = c.inCompound;
    c.Apply(in);
    c.inCompound = child;
    c.mover = mover;
    if (c.owner && (child || wasChild)) Rebuild(*c.owner);
  }
  w.seen = in;
  w.seenMatrix = placement;
  w.recheck = false;
  if (child || !in.active) return;
  if (!c.inWorld) {
    c.PlaceAt(placement);
    Insert(c);
  } else if (moved) {
    c.PlaceAt(placement);
    world.updateSingleAabb(&c.collisionObject());
    if (!c.mover) RefreshStaticPartners(c);
  }
}

void PhysicsWorld::Impl::SyncBody(RigidBodyState& b) {
  const RigidBody& rb = b.rigidBody();
  const SceneObject& o = rb.object();
  if (!o.activeInHierarchy()) {
    if (b.inWorld) Withdraw(b);
    return;
  }
  const int layer = LayerMatrix::Checked(o.layer);
  if (!b.inWorld || rb.isKinematic != b.kinematic || layer != b.layer) {
    if (b.inWorld) Withdraw(b);  // Bullet files bodies as static or moving when added
    b.layer = layer;
    b.Configure();
    b.PlaceAtObject(/*sweep=*/false);
    Insert(b);
    return;
  }
  if (rb.mass != b.mass) b.Configure();
  if (b.ObjectMoved()) {
    b.PlaceAtObject(/*sweep=*/b.kinematic);
    world.updateSingleAabb(&b.body());
  }
}

void PhysicsWorld::Impl::Enlist(PhysicsBody& p, btCollisionObject& o) {
  ++boundsVersion;  // the sorted copy must not miss it
  if (p.mover) {
    p.moverSlot = int(movers.size());
    const btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
    movers.push_back({proxy.m_aabbMin, proxy.m_aabbMax, &o, LayerBit(p.layer), p.trigger});
  } else if (staticsOnLayer[p.layer]++ == 0) {
    staticLayers |= LayerBit(p.layer);
  }
}

void PhysicsWorld::Impl::Unlist(PhysicsBody& p) {
  ++boundsVersion;  // nor keep it
  if (p.moverSlot >= 0) {
    const auto slot = std::size_t(p.moverSlot);
    movers[slot] = movers.back();
    PhysicsBody::Of(*movers[slot].object).moverSlot = int(slot);
    movers.pop_back();
    p.moverSlot = -1;
  } else if (--staticsOnLayer[p.layer] == 0) {
    staticLayers &= ~LayerBit(p.layer);
  }
}

// A body's mover flag and layer hold while it is in Bullet: changing them takes it out first.
// A collider's collision object lives in the broadphase only, not in the Bullet world's list
// of objects: the list is for what Bullet simulates, and each step walks it several times
// (bounds, islands, kinematic state), touching thousands of sleeping city pieces for nothing.
// Bullet finds pairs, contacts and ray hits through the broadphase, so those are unchanged.
void PhysicsWorld::Impl::Insert(ColliderBody& c) {
  btCollisionObject& o = c.collisionObject();
  btVector3 low, high;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), low, high);
  o.setBroadphaseHandle(broadphase.createProxy(low, high, o.getCollisionShape()->getShapeType(),
                                               &o, kFilterGroup, kFilterMask, &dispatcher));
  c.inWorld = true;
  Enlist(c, c.collisionObject());
  if (!c.mover) RefreshStaticPartners(c);
}

void PhysicsWorld::Impl::Withdraw(ColliderBody& c, bool announce) {
  DropStaticPartners(c, announce);
  Unlist(c);
  btCollisionObject& o = c.collisionObject();
  broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
  broadphase.destroyProxy(o.getBroadphaseHandle(), &dispatcher);
  o.setBroadphaseHandle(nullptr);
  c.inWorld = false;
}

void PhysicsWorld::Impl::Insert(RigidBodyState& b) {
  world.addRigidBody(&b.body(), kFilterGroup, kFilterMask);
  b.inWorld = true;
  Enlist(b, b.body());
}

void PhysicsWorld::Impl::Withdraw(RigidBodyState& b) {
  Unlist(b);
  world.removeRigidBody(&b.body());
  b.inWorld = false;
}

void PhysicsWorld::Impl::Rebuild(RigidBodyState& b) {
  b.RebuildShape();
  if (!b.inWorld) return;
  ++boundsVersion;
  b.PlaceAtObject(/*sweep=*/false);  // the centre of mass may have moved
  world.updateSingleAabb(&b.body());
  broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body().getBroadphaseHandle(),
                                                            &dispatcher);
}

void PhysicsWorld::Impl::Discard(ColliderBody& c) {
  if (c.inWorld) Withdraw(c, /*announce=*/false);
  triggers.Forget(&c);
  if (RigidBodyState* owner = c.owner) {
    std::erase(owner->members, &c);
    if (c.inCompound) {
      c.inCompound = false;
      Rebuild(*owner);  // the compound must not keep the shape that goes with c
    }
  }
  SwapRemove(colliders, c.slot, [](ColliderWatch& w) -> ColliderBody& { return *w.body; });
}

void PhysicsWorld::Impl::Discard(RigidBodyState& b) {
  if (b.inWorld) Withdraw(b);
  for (ColliderBody* m : b.members) {
    m->owner = nullptr;  // static from the next sync
    colliders[m->slot].recheck = true;
  }
  SwapRemove(bodies, b.slot, [](auto& p) -> RigidBodyState& { return *p; });
}

void PhysicsWorld::Impl::RefreshMoverBounds() {
  if (moverBoundsAt == boundsVersion) return;
  moverWidth = 0;
  for (Mover& m : movers) {
    const btBroadphaseProxy& proxy = *m.object->getBroadphaseHandle();
    m.boundsMin = proxy.m_aabbMin;
    m.boundsMax = proxy.m_aabbMax;
    // A body without a shape has empty (reversed) bounds; one lost to NaN sorts last.
    if (std::isnan(m.boundsMin.x())) m.boundsMin.setX(std::numeric_limits<float>::infinity());
    moverWidth = std::max(moverWidth, m.boundsMax.x() - m.boundsMin.x());
  }
  moversByX = movers;
  std::sort(moversByX.begin(), moversByX.end(),
            [](const Mover& a, const Mover& b) { return a.boundsMin.x() < b.boundsMin.x(); });
  moverBoundsAt = boundsVersion;
}

void PhysicsWorld::Impl::DropContactCaches() {
  btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], &dispatcher);
}

void PhysicsWorld::Impl::FindTriggerOverlaps() {
  triggers.BeginStep();
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    PhysicsBody& a = PhysicsBody::Of(*pairs[i].m_pProxy0);
    PhysicsBody& b = PhysicsBody::Of(*pairs[i].m_pProxy1);
    if (!a.trigger && !b.trigger) continue;
    ForEachCollider(a, [&](ColliderBody& ca, const WorldShape& sa) {
      ForEachCollider(b, [&](ColliderBody& cb, const WorldShape& sb) {
        if (layers.Collide(ca.layer, cb.layer) && ShapesOverlap(sa, sb)) triggers.Overlap(&ca, &cb);
      });
    });
  }
}

void PhysicsWorld::Impl::RefreshStaticPartners(ColliderBody& c) {
  std::vector<ColliderBody*>& found = partnersScratch;
  found.clear();
  AabbVisitor visitor([&](PhysicsBody& p) {
    ColliderBody* o = p.asCollider();
    if (!o || o->mover || !(c.trigger || o->trigger)) return;
    if (Related(o->sceneObject(), c.sceneObject())) return;  // itself, a sibling, a part
    if (layers.Collide(c.layer, o->layer) && ShapesOverlap(c.worldShape(), o->worldShape()))
      found.push_back(o);
  });
  const btBroadphaseProxy& bounds = *c.collisionObject().getBroadphaseHandle();
  broadphase.aabbTest(bounds.m_aabbMin, bounds.m_aabbMax, visitor);
  std::sort(found.begin(), found.end());
  SetStaticPartners(c, found, /*announce=*/true);
}

void PhysicsWorld::Impl::DropStaticPartners(ColliderBody& c, bool announce) {
  partnersScratch.clear();
  SetStaticPartners(c, partnersScratch, announce);
}

void PhysicsWorld::Impl::SetStaticPartners(ColliderBody& c, std::vector<ColliderBody*>& now,
                                           bool announce) {
  const auto link = [&c](ColliderBody& o) {
    auto& list = o.staticPartners;
    list.insert(std::lower_bound(list.begin(), list.end(), &c), &c);
  };
  const auto unlink = [&c](ColliderBody& o) {
    auto& list = o.staticPartners;
    list.erase(std::lower_bound(list.begin(), list.end(), &c));
  };
  const std::vector<ColliderBody*>& before = c.staticPartners;
  auto b = before.begin();
  auto n = now.begin();
  while (b != before.end() || n != now.end()) {
    if (n == now.end() || (b != before.end() && *b < *n)) {
      unlink(**b);
      if (announce) triggers.StaticEnded(&c, *b);
      ++b;
    } else if (b == before.end() || *n < *b) {
      link(**n);
      if (announce) triggers.StaticBegan(&c, *n);
      ++n;
    } else {
      ++b;
      ++n;
    }
  }
  std::swap(c.staticPartners, now);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not point into it.
  for (ColliderWatch& w : impl_->colliders) w.body->collider().body_ = nullptr;
  for (auto& b : impl_->bodies) b->rigidBody().body_ = nullptr;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  impl_->layers.Set(a, b, collide);
  impl_->layersChanged = true;
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.Sync();
  for (auto& b : w.bodies)
    if (b->inWorld) b->ApplyInputs(gravity, dt);
  w.world.stepSimulation(dt, /*maxSubSteps=*/0);
  for (auto& b : w.bodies) {
    if (!b->inWorld || !b->dynamic || !b->body().isActive()) continue;
    b->WriteBack();
    // Fresh bounds and riders (trigger colliders on the body's object) for the trigger pass.
    w.world.updateSingleAabb(&b->body());
    for (ColliderBody* m : b->members) {
      if (m->inCompound) continue;
      w.colliders[m->slot].moved = true;  // the write-back moved its object
      w.SyncCollider(w.colliders[m->slot]);
    }
  }
  w.NoteSynced();  // the bodies' write-back moved objects that Bullet already knows
  w.FindTriggerOverlaps();
  w.triggers.Dispatch();
}

void PhysicsWorld::Add(Collider& c) {
  if (c.body_) return;
  c.object().WatchTransform();  // queries re-sync only when a watched object moved
  ColliderBody& body = *impl_->colliders.emplace_back(c).body;
  body.slot = impl_->colliders.size() - 1;
  body.serial = ++impl_->collidersMade;
  if (const auto* rb = c.object().GetComponent<RigidBody>(); rb && rb->body_) {
    body.owner = rb->body_->asRigidBody();
    body.owner->members.push_back(&body);
  }
  c.body_ = &body;
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.body_) return;
  c.object().UnwatchTransform();
  impl_->Discard(*c.body_->asCollider());
  c.body_ = nullptr;
}

void PhysicsWorld::Add(RigidBody& rb) {
  if (rb.body_) return;
  rb.object().WatchTransform();
  auto body = std::make_unique<RigidBodyState>(rb);
  body->slot = impl_->bodies.size();
  for (const auto& component : rb.object().components()) {
    const auto* c = dynamic_cast<const Collider*>(component.get());
    if (!c || !c->body_) continue;
    ColliderBody& member = *c->body_->asCollider();
    assert(!member.owner && "one RigidBody per object");
    member.owner = body.get();
    body->members.push_back(&member);
    impl_->colliders[member.slot].recheck = true;
  }
  rb.body_ = body.get();
  impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(RigidBody& rb) {
  if (!rb.body_) return;
  rb.object().UnwatchTransform();
  impl_->Discard(*rb.body_->asRigidBody());
  rb.body_ = nullptr;
}

}  // namespace engine
