// The live scene: owns every object, hands out handles, defers destruction to the frame end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/run_list.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ObjectTemplate;

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(&engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }

  // A new empty object at the origin, under parent (or at the root).
  SceneObject& Create(const std::string& name, SceneObject* parent = nullptr);
  // Builds the template's tree; the root is placed at a world position and yaw.
  SceneObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, float yawDegrees,
                           SceneObject* parent = nullptr);
  SceneObject& Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);

  // The object and its children go at the end of the current frame.
  void Destroy(SceneObject& object);
  void Destroy(const ObjectHandle& object) {
    if (auto* o = object.get()) Destroy(*o);
  }
  // Removes everything at once (scene switch, teardown).
  void Clear();

  SceneObject* Get(std::uint32_t index, std::uint32_t generation) const;
  SceneObject* FindByName(const std::string& name) const;  // first root-level or nested match
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return live_; }
  // Bumped when a watched object (see SceneObject::WatchTransform) or one of its parents
  // moves, when it starts being watched, and by every re-parenting and activation: lets a
  // system that mirrors the watched objects skip its scan of them when nothing changed.
  std::uint64_t changeCount() const { return changes_; }
  // The watched objects moved (themselves or through a parent) since the last call, each
  // once, some perhaps destroyed since; for the one system that watches, which must read the
  // world matrix of each (a watched object moved again before its matrix is read is not
  // listed again). Replaces the contents of `into`.
  void TakeMovedWatched(std::vector<ObjectHandle>& into);
  // Bumped whenever an object is made or destroyed, changes parent or activation, or gains a
  // component: a system that walks the tree (the widget layout) keeps its walk until then.
  std::uint64_t structureCount() const { return structure_; }

  // Called by the frame loop.
  void StartPending();
  void UpdateAll();
  void FixedUpdateAll();
  void FlushDestroyed();

  // Visits every live object (in creation slot order).
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& s : slots_)
      if (s.object) f(*s.object);
  }

 private:
  friend class SceneObject;
  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };
  void RemoveRoot(SceneObject* o);
  void AddRoot(SceneObject* o);
  void DestroyNow(SceneObject* o);
  void NoteNewComponent(Component* c);

  Engine* engine_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<SceneObject*> roots_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<std::pair<ObjectHandle, Component*>> pendingStart_;
  std::vector<std::pair<ObjectHandle, Component*>> startBatch_, startWaiting_;  // reused
  RunList updaters_, fixedUpdaters_;  // started components with their own hook
  std::vector<std::pair<ObjectHandle, Component*>> deferredAwake_;
  int awakeDeferral_ = 0;  // while a template builds, Awake waits for the whole tree
  std::size_t live_ = 0;
  std::uint64_t changes_ = 0;
  std::vector<ObjectHandle> movedWatched_;
  std::uint64_t structure_ = 0;
};

}  // namespace engine
