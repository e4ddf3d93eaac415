// Scene object transform, hierarchy and active-state bookkeeping.
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace engine {

// Local position, rotation and scale are the stored truth, and world values are caches rebuilt on
// demand. Local setters mark the object and its subtree stale through MarkDirty; the next
// worldMatrix(), rotation() or InverseTransformPoint() recomputes what it needs through the parent
// chain. World-space setters convert into the parent's frame and then go through the local ones.
// Activation and re-parenting also bump the Scene's counters.
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled && object_->activeInHierarchy(); }

SceneObject::SceneObject(Scene& scene, ObjectHandle handle) : scene_(&scene), handle_(handle) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_->engine(); }

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Taken before the push, so it equals the component's index in components_ and the first one
  // attached gets 0.
  c->order_ = std::uint32_t(components_.size());
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ++scene_->structure_;
  scene_->NoteNewComponent(raw);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ++scene_->changes_;
  ++scene_->structure_;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk. Re-enabling a parent therefore stops at a child whose own activeSelf_ is false.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto* c : children_) c->RefreshActive();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (auto* p = parent; p; p = p->parent_) assert(p != this && "parenting cycle");
  // The world pose is copied before the links change, since these getters walk the current parent
  // chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const Vec3 worldEuler = eulerAngles();
  const bool exactYaw = chainIsYawOnly();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene_->AddRoot(this);
  // Bumped here as well because MarkDirty skips its own bump when the object is unwatched or
  // already dirty.
  ++scene_->changes_;
  ++scene_->structure_;
  MarkDirty();
  RefreshActive();
  if (keepWorld) {
    SetPosition(worldPos);
    // A pure yaw is carried over as a number, not through a quaternion: world yaw 90 under a new
    // parent at yaw 30 is stored as local yaw 60.
    if (exactYaw && chainIsYawOnly())
      SetYaw(worldEuler.y);
    else
      SetRotation(worldRot);
    // World scale 6 under a parent of scale 2 becomes local scale 3, so the parent's scale must be
    // nonzero on each axis.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    SetLocalScale(worldScale / ps);
  }
}

SceneObject* SceneObject::Find(const std::string& childName) const {
  for (auto* c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

// Tests the object before its children, depth-first, so a match deep under the first child wins
// over the second child itself.
SceneObject* SceneObject::FindDeep(const std::string& n) {
  if (name == n) return this;
  for (auto* c : children_)
    if (auto* f = c->FindDeep(n)) return f;
  return nullptr;
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneObject::WatchTransform() {
  ++watchers_;
  ++scene_->changes_;
}

void SceneObject::MarkDirty() const {
  // Children of a dirty object are dirty already. A watched object that is dirty has not been
  // read since it last bumped the count (its watcher reads every watched object), so it needs
  // no second bump.
  if (worldDirty_) return;
  // Set together but cleared apart, each by the getter that rebuilds its value.
  worldDirty_ = inverseDirty_ = rotationDirty_ = true;
  if (watchers_) {
    ++scene_->changes_;
    if (!movedListed_) scene_->movedWatched_.push_back(handle_);
    movedListed_ = true;
  }
  for (auto* c : children_) c->MarkDirty();
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
  localEuler_ = degrees;
  eulerStale_ = false;
  localRotation_ = QuatFromEuler(degrees);
  MarkDirty();
}

void SceneObject::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  eulerStale_ = true;
  MarkDirty();
}

void SceneObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void SceneObject::RefreshLocalEuler() const {
  localEuler_ = EulerFromQuat(localRotation_);
  eulerStale_ = false;
}

const Mat4& SceneObject::worldMatrix() const {
  if (worldDirty_) {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    // The parent is brought up to date before this object's flag is cleared, so a clean object has
    // no dirty ancestor. MarkDirty's early return depends on that.
    world_ = parent_ ? parent_->worldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 SceneObject::position() const { return Vec3(worldMatrix()[3]); }

void SceneObject::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat SceneObject::rotation() const {
  // While world_ is out of date a move up the chain may not have reached the kept rotation.
  if (!worldDirty_ && !rotationDirty_) return worldRotation_;
  const Quat r = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  // Kept only while world_ is current: MarkDirty returns early on a dirty object, so a rotation
  // cached then would survive the next turn unnoticed.
  if (!worldDirty_) {
    worldRotation_ = r;
    rotationDirty_ = false;
  }
  return r;
}

void SceneObject::SetRotation(const Quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

bool SceneObject::chainIsYawOnly() const {
  // Compared with exactly 0, so even a tiny pitch left by a quaternion conversion sends callers
  // down the general path.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (const Vec3& e = o->localEulerAngles(); e.x != 0 || e.z != 0) return false;
  return true;
}

Vec3 SceneObject::eulerAngles() const {
  if (chainIsYawOnly()) {
    float yaw = 0;
    for (const SceneObject* o = this; o; o = o->parent_) yaw += o->localEulerAngles().y;
    // Local yaws of 350 and 20 add up to 370, which is returned as 10.
    return {0, NormalizeDegrees(yaw), 0};
  }
  return EulerFromQuat(rotation());
}

void SceneObject::SetYaw(float worldDegrees) {
  if (!parent_) {
    SetLocalYaw(worldDegrees);
  } else if (const Vec3& local = localEulerAngles();
             parent_->chainIsYawOnly() && local.x == 0 && local.z == 0) {
    // World yaw 10 under a parent at yaw 30 gives -20, stored as 340.
    SetLocalEulerAngles({0, NormalizeDegrees(worldDegrees - parent_->yaw()), 0});
  } else {
    // With pitch or roll in the chain yaws no longer add up, so the world angles are rebuilt with
    // only the yaw replaced.
    const Vec3 e = eulerAngles();
    SetRotation(QuatFromEuler({e.x, worldDegrees, e.z}));
  }
}

Vec3 SceneObject::lossyScale() const {
  // Multiplied axis by axis without regard to rotation, so it is only approximate below a rotated
  // child of an unevenly scaled parent.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 SceneObject::forward() const { return glm::normalize(rotation() * Vec3(0, 0, 1)); }
Vec3 SceneObject::right() const { return glm::normalize(rotation() * Vec3(1, 0, 0)); }
Vec3 SceneObject::up() const { return glm::normalize(rotation() * Vec3(0, 1, 0)); }

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
  return Vec3(worldMatrix() * Vec4(local, 1));
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  if (inverseDirty_ || !inverseWorld_) {
    // Calling worldMatrix() also clears worldDirty_, so the next move gets past MarkDirty's early
    // return and marks this inverse stale again.
    const Mat4 inverse = glm::inverse(worldMatrix());
    if (inverseWorld_)
      *inverseWorld_ = inverse;
    else
      inverseWorld_ = std::make_unique<Mat4>(inverse);
    inverseDirty_ = false;
  }
  return Vec3(*inverseWorld_ * Vec4(world, 1));
}

Vec3 SceneObject::TransformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 SceneObject::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void SceneObject::LookAt(const Vec3& target) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  // Negated so that a target above gives a negative pitch: an offset of (0, 1, 1) yields pitch -45
  // and yaw 0.
  const float pitch = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  SetRotation(QuatFromEuler({pitch, yaw, 0}));
}

}  // namespace engine
