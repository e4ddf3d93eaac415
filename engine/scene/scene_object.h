// An object placed in the 3D scene: identity, hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Scene;
class Ui;
class UiRect;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  ObjectHandle handle() const { return handle_; }

  std::string name;
  std::string tag;
  int layer = 0;  // 0..31

  // Active state: an object is active in the hierarchy when it and all its parents are.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True between Destroy and the end of that frame.
  bool destroying() const { return destroying_; }
  // A system that mirrors this object's placement (physics) watches it, so that moving it
  // bumps the scene's changeCount(). Counted: each watcher unwatches once.
  void WatchTransform();
  void UnwatchTransform() { --watchers_; }

  // Hierarchy. Children keep their local transform unless keepWorld is set.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  void SetParent(SceneObject* parent, bool keepWorld = false);
  SceneObject* Find(const std::string& childName) const;  // direct child by name
  SceneObject* FindDeep(const std::string& name);          // self or any descendant
  int siblingIndex() const;

  // Local transform: position, Euler degrees (yaws stay exact), scale.
  const Vec3& localPosition() const { return localPosition_; }
  const Vec3& localEulerAngles() const {
    if (eulerStale_) RefreshLocalEuler();
    return localEuler_;
  }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalEulerAngles(const Vec3& degrees);
  void SetLocalYaw(float degrees) {
    const Vec3& e = localEulerAngles();
    SetLocalEulerAngles({e.x, degrees, e.z});
  }
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);

  // World transform.
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  // World Euler angles; when no object up the chain pitches or rolls, the yaw is the exact
  // sum of the local yaws (normalised to [0, 360)).
  Vec3 eulerAngles() const;
  float yaw() const { return eulerAngles().y; }
  void SetYaw(float worldDegrees);
  Vec3 lossyScale() const;
  const Mat4& worldMatrix() const;
  // Starts fetching what a walk over many objects reads (the active flag and the world
  // matrix) into the cache, a few objects before the walk gets there.
  void Prefetch() const {
    __builtin_prefetch(&activeInHierarchy_);
    __builtin_prefetch(&world_);
    __builtin_prefetch(&worldDirty_);
  }
  Vec3 forward() const;  // local +z in world space
  Vec3 right() const;    // local +x
  Vec3 up() const;       // local +y
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void LookAt(const Vec3& worldTarget);  // forward toward target, up stays up

  // Components: owned by the object, destroyed with it.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    c->typeTag_ = &kComponentTypeTag<T>;
    c->updates_ = kOverridesUpdate<T>;
    c->fixedUpdates_ = kOverridesFixedUpdate<T>;
    c->starts_ = kOverridesStart<T> || c->updates_ || c->fixedUpdates_;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // self first, then depth-first
    if (activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  Handle<T> GetHandle() const {
    return Handle<T>(handle_, GetComponent<T>());
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Ui;
  SceneObject(Scene& scene, ObjectHandle handle);
  void Attach(std::unique_ptr<Component> c);
  void MarkDirty() const;
  void RefreshActive();
  void RefreshLocalEuler() const;
  bool chainIsYawOnly() const;

  Scene* scene_;
  ObjectHandle handle_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int watchers_ = 0;
  mutable bool movedListed_ = false;  // in the scene's list of moved watched objects
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{0};
  mutable Vec3 localEuler_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  // The world rotation, kept like world_ (read only while world_ is up to date).
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool rotationDirty_ = true;
  // Set from a rotation, the angles are worked out only when read: objects turned every frame
  // (cars, walkers) seldom have theirs read.
  mutable bool eulerStale_ = false;
  // The inverse of world_, made by the first InverseTransformPoint: objects that hold others
  // (the cars, the walkers) seldom move while their children are placed in world space.
  mutable std::unique_ptr<Mat4> inverseWorld_;
  // Left by the widget layout's last pass over this object, saving it a lookup table.
  std::uint64_t uiLayoutPass_ = 0;
  UiRect* uiLayoutRect_ = nullptr;
};

}  // namespace engine
