// Scene object storage: slots with generations, deferred destruction, component life cycle.
#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/object_template.h"

namespace engine {

SceneObject* ObjectHandle::get() const {
  return scene_ ? scene_->Get(index_, generation_) : nullptr;
}

Scene::~Scene() { Clear(); }

// A slot is reused after its object dies, but DestroyNow raises its generation, so a handle with
// the old number gets null instead of the new occupant.
SceneObject* Scene::Get(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return s.generation == generation ? s.object.get() : nullptr;
}

// Takes the most recently freed slot before growing the list. The handle carries the slot's
// current generation, and a child starts with its parent's activeInHierarchy_.
SceneObject& Scene::Create(const std::string& name, SceneObject* parent) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new SceneObject(*this, ObjectHandle(this, index, slot.generation)));
  SceneObject* o = slot.object.get();
  o->name = name;
  ++live_;
  ++structure_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return *o;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& tmpl, const Vec3& position, float yaw,
                                SceneObject* parent) {
  // While this count is above zero, NoteNewComponent queues Awake calls. Every Awake therefore
  // sees the whole tree built, its authored fields set and the root placed. It is a count because
  // Instantiate calls can nest; only the outermost one runs the queue.
  ++awakeDeferral_;
  SceneObject& root = tmpl.Build(*this, parent);
  root.SetPosition(position);
  root.SetYaw(yaw);
  if (--awakeDeferral_ == 0) {
    // Moved to a local first, because an Awake may instantiate more objects and so refill and run
    // deferredAwake_ during this loop.
    auto pending = std::move(deferredAwake_);
    deferredAwake_.clear();
    for (auto& [h, c] : pending)
      if (h) c->Awake();
  }
  return root;
}

// Turns the template's own position and yaw, which are relative to the parent, into the world
// values the other overload expects.
SceneObject& Scene::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
  const Vec3 at = parent ? parent->TransformPoint(tmpl.position) : tmpl.position;
  const float yaw = (parent ? parent->yaw() : 0) + tmpl.euler.y;
  return Instantiate(tmpl, at, yaw, parent);
}

// Parts run in the order they were added, then own children, then shared ones. Called outside
// Instantiate, with no deferral under way, each Awake would run inside AddComponent, before the
// part's init.
SceneObject& ObjectTemplate::Build(Scene& scene, SceneObject* parent) const {
  SceneObject& o = scene.Create(name, parent);
  o.tag = tag;
  o.layer = layer;
  o.SetLocalPosition(position);
  o.SetLocalEulerAngles(euler);
  o.SetLocalScale(scale);
  for (const auto& part : parts_) part(o);
  for (const auto& c : children_) c->Build(scene, &o);
  for (const auto& c : sharedChildren_) c->Build(scene, &o);
  o.SetActive(active);
  return o;
}

void Scene::NoteNewComponent(Component* c) {
  const ObjectHandle h = c->object().handle();
  // Queued before Awake is called, so the component is already waiting for StartPending whatever
  // its Awake does.
  if (c->starts_)
    pendingStart_.emplace_back(h, c);
  else
    c->started_ = true;  // nothing to wait for
  if (awakeDeferral_ > 0)
    deferredAwake_.emplace_back(h, c);
  else
    c->Awake();
}

// Only queues the object: it stays alive, and its handles keep working, until FlushDestroyed. The
// flag makes a second call do nothing.
void Scene::Destroy(SceneObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.push_back(object.handle());
}

// Each recursive call removes the child from children_, which is what ends the loop. OnDestroy
// runs while the object is still linked to its parent and its handle still resolves.
void Scene::DestroyNow(SceneObject* o) {
  // Children first, so a parent's OnDestroy still sees a consistent tree above it.
  while (!o->children_.empty()) DestroyNow(o->children_.back());
  for (auto& c : o->components_) c->OnDestroy();
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
  } else {
    RemoveRoot(o);
  }
  // Copied out because o is gone after the reset. The run lists must drop the slot before it goes
  // back to free_, or a new object there would share it with stale entries.
  const std::uint32_t index = o->handle().index_;
  updaters_.RemoveObject(index);
  fixedUpdaters_.RemoveObject(index);
  Slot& slot = slots_[index];
  slot.object.reset();
  ++slot.generation;
  free_.push_back(index);
  --live_;
  ++structure_;
}

void Scene::FlushDestroyed() {
  // An OnDestroy may queue further objects, so this repeats until no more arrive. Each batch is
  // moved out first to keep the loop's vector unchanged, and a handle reads null if its object
  // already went with its parent.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : queue)
      if (auto* o = h.get()) DestroyNow(o);
  }
}

// The slots stay, with their generations raised, so handles from before the clear still read null.
// The queues are emptied last because OnDestroy calls may have added to them.
void Scene::Clear() {
  while (!roots_.empty()) DestroyNow(roots_.back());
  destroyQueue_.clear();
  pendingStart_.clear();
  deferredAwake_.clear();
  updaters_.Clear();
  fixedUpdaters_.Clear();
}

void Scene::TakeMovedWatched(std::vector<ObjectHandle>& into) {
  into.clear();
  // The swap hands over the list without copying and leaves the caller's emptied buffer for the
  // next round.
  into.swap(movedWatched_);
  for (const ObjectHandle& h : into)
    if (SceneObject* o = h.get()) o->movedListed_ = false;
}

void Scene::RemoveRoot(SceneObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

void Scene::AddRoot(SceneObject* o) { roots_.push_back(o); }

SceneObject* Scene::FindByName(const std::string& name) const {
  for (auto* r : roots_)
    if (auto* f = r->FindDeep(name)) return f;
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) {
    // An object queued by Destroy still exists until the flush, but is left out here.
    if (o.tag == tag && !o.destroying_) out.push_back(&o);
  });
  return out;
}

// Repeats until pendingStart_ is empty, so components added by a Start are started in the same
// call. Their entries go to pendingStart_ while startBatch_ is walked, so the walk is not
// disturbed.
void Scene::StartPending() {
  // Components of inactive objects wait until their object becomes active.
  startWaiting_.clear();
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    for (auto& [h, c] : startBatch_) {
      if (!h) continue;
      if (!c->isActiveAndEnabled()) {
        // Kept in a separate list, since putting it back in pendingStart_ would make the outer
        // loop run forever.
        startWaiting_.emplace_back(h, c);
        continue;
      }
      c->started_ = true;
      // Joins the lists before Start runs; RunList holds it back until the next pass merges it.
      if (c->updates_) updaters_.Add(h.index_, *c);
      if (c->fixedUpdates_) fixedUpdaters_.Add(h.index_, *c);
      c->Start();
    }
    startBatch_.clear();
  }
  // pendingStart_ is empty here, so the swap leaves just the waiting components for the next call.
  pendingStart_.swap(startWaiting_);
}

void Scene::UpdateAll() {
  updaters_.Run([](Component& c) { c.Update(); });
}

void Scene::FixedUpdateAll() {
  fixedUpdaters_.Run([](Component& c) { c.FixedUpdate(); });
}

}  // namespace engine
