// Handles to scene objects and their components that know whether the object still exists.
#pragma once

#include <cstdint>

namespace engine {

class Scene;
class SceneObject;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(Scene* scene, std::uint32_t index, std::uint32_t generation)
      : scene_(scene), index_(index), generation_(generation) {}

  // Null once the object has been destroyed (at the end of the frame of its Destroy).
  SceneObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  bool operator==(const ObjectHandle& o) const {
    return scene_ == o.scene_ && index_ == o.index_ && generation_ == o.generation_;
  }

 private:
  friend class Scene;
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A component reached through its object's handle: null when the object is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(ObjectHandle object, T* component) : object_(object), component_(component) {}
  T* get() const { return object_.get() ? component_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  const ObjectHandle& object() const { return object_; }
  bool operator==(const Handle& o) const { return object_ == o.object_ && component_ == o.component_; }

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace engine
