// Scenes by number: switch at the end of the frame, or load in the background with progress.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class Engine;

struct SceneDefinition {
  std::string name;
  // Work that touches no scene object (reading content, making sounds and meshes): runs on a
  // worker thread during a background load, reporting 0..1. May be empty.
  std::function<void(std::atomic<float>& progress)> prepare;
  // Builds the scene's objects on the game thread.
  std::function<void(Engine&)> build;
};

// A background load: progress runs 0 .. 0.9 while preparing, then the switch happens at the
// end of a frame and isDone becomes true.
class SceneLoad {
 public:
  float progress() const { return isDone_ ? 1.f : 0.9f * prepared_.load(); }
  bool isDone() const { return isDone_; }

 private:
  friend class SceneManager;
  std::atomic<float> prepared_{0};
  std::atomic<bool> ready_{false};
  bool isDone_ = false;
  int scene_ = 0;
  std::thread worker_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  void Register(int number, SceneDefinition definition);
  bool Has(int number) const { return scenes_.count(number) > 0; }
  // Switches at the end of this frame (prepare runs on the game thread).
  void LoadScene(int number);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int number);
  int activeScene() const { return active_; }

  // Called by the engine at the end of each frame.
  void EndFrame();

 private:
  void Activate(int number);
  Engine& engine_;
  std::map<int, SceneDefinition> scenes_;
  int active_ = -1;
  int pending_ = -1;
  std::shared_ptr<SceneLoad> load_;
};

}  // namespace engine
