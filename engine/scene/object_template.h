// A template of an object tree: what Instantiate builds (components with authored fields,
// child objects). Templates are scene data, shared and never changed by instantiation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ObjectTemplate {
 public:
  explicit ObjectTemplate(std::string name_ = "Object") : name(std::move(name_)) {}

  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  // Local transform of this node relative to its parent (the root's is relative to the
  // instantiation point).
  Vec3 position{0};
  Vec3 euler{0};
  Vec3 scale{1};

  // Adds a component of type T; init sets its authored fields before any Awake runs.
  template <class T>
  ObjectTemplate& Add(std::function<void(T&)> init = {}) {
    parts_.push_back([init](SceneObject& o) {
      T& c = o.AddComponent<T>();
      if (init) init(c);
    });
    return *this;
  }
  // Adds a child node and returns it for further authoring.
  ObjectTemplate& Child(std::string childName) {
    children_.push_back(std::make_shared<ObjectTemplate>(std::move(childName)));
    return *children_.back();
  }
  ObjectTemplate& Child(std::shared_ptr<const ObjectTemplate> shared) {
    sharedChildren_.push_back(std::move(shared));
    return *this;
  }
  ObjectTemplate& At(const Vec3& p) {
    position = p;
    return *this;
  }
  ObjectTemplate& Rotated(const Vec3& degrees) {
    euler = degrees;
    return *this;
  }
  ObjectTemplate& Scaled(const Vec3& s) {
    scale = s;
    return *this;
  }

  // Builds this node (and its subtree) as a child of parent; Awake is left to the caller.
  SceneObject& Build(Scene& scene, SceneObject* parent) const;

 private:
  std::vector<std::function<void(SceneObject&)>> parts_;
  std::vector<std::shared_ptr<ObjectTemplate>> children_;
  std::vector<std::shared_ptr<const ObjectTemplate>> sharedChildren_;
};

}  // namespace engine
