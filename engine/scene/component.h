// Base of everything attached to a scene object: life-cycle hooks called by the frame loop.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class Collider;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;

  // Called once when the component is added (the object exists, siblings may not yet).
  virtual void Awake() {}
  // Called once before the first Update, when the object is active.
  virtual void Start() {}
  // Every frame while the object is active and the component enabled.
  virtual void Update() {}
  // Every fixed physics step (0.02 s of game time by default).
  virtual void FixedUpdate() {}
  // When the object is destroyed (end of the frame of the Destroy call).
  virtual void OnDestroy() {}
  // A trigger collider on this object (or the other one) began / stopped overlapping.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  bool enabled = true;
  // Start has run, or the class has no Start, Update or FixedUpdate of its own to wait for.
  bool started() const { return started_; }
  // Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const;
  // Identifies the concrete class (set when added to an object; null before).
  const void* typeTag() const { return typeTag_; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RunList;
  SceneObject* object_ = nullptr;
  const void* typeTag_ = nullptr;
  std::uint32_t order_ = 0;  // its place among its object's components
  bool started_ = false;
  // Whether the concrete class has its own hooks: only those wait for Start or join the
  // scene's per-frame lists.
  bool starts_ = true;
  bool updates_ = false;
  bool fixedUpdates_ = false;
};

// True when T (or a base between it and Component) overrides the hook.
template <class T>
constexpr bool kOverridesStart = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kOverridesFixedUpdate =
    !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;

// One address per concrete component class.
template <class T>
inline constexpr char kComponentTypeTag = 0;

// The component as a T, or null, like dynamic_cast. A failed dynamic_cast walks the class
// tree comparing names, and lookups run for every widget every frame, so each answer per
// concrete class is worked out once (per thread) and then found by address.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  const void* tag = c->typeTag();
  if (tag == &kComponentTypeTag<T>) return static_cast<T*>(c);
  if constexpr (std::is_final_v<T>) {
    if (tag) return nullptr;
  }
  if (!tag) return dynamic_cast<T*>(c);
  thread_local std::vector<std::pair<const void*, bool>> known;
  for (const auto& [k, isT] : known)
    if (k == tag) return isT ? static_cast<T*>(c) : nullptr;
  T* t = dynamic_cast<T*>(c);
  known.emplace_back(tag, t != nullptr);
  return t;
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
