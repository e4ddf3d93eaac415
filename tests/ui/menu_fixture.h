// A headless game with its three scenes registered as the executable has them, on a scratch
// data directory whose score server address goes nowhere.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "scenes/game_scenes.h"
#include "support/scratch_dir.h"

namespace game::testing {

class MenuTest : public engine::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    DataManager::ResetStatics();
    MakeEngine();
  }
  void TearDown() override {
    engine_.reset();
    DataManager::ResetStatics();
    ScratchDirTest::TearDown();
  }
  // A new engine on the scratch directory (settings kept in its file), scenes registered.
  void MakeEngine(std::vector<ScriptCommand> script = {}) {
    engine_.reset();
    engine::EngineOptions o;
    o.dataDir = dir_;
    o.seeded = true;
    o.seed = 3;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->settings().Set("ServerURL", "http://127.0.0.1:1");  // requests go nowhere
    CitySceneOptions city;
    city.propSeed = 3;
    city.script = std::move(script);
    RegisterGameScenes(*engine_, std::move(city));
  }
  void Open(int scene) {
    engine_->scenes().LoadScene(scene);
    engine_->scenes().EndFrame();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.f / 60);
  }
  // Frames of 1/60 s until done(), at most three minutes of real time (the city loads on
  // another thread: 20 s under the sanitizers, and more on a machine busy with other tests).
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_->Step(1.f / 60);
    }
    return true;
  }
  template <class T>
  T* Find() {
    T* found = nullptr;
    engine_->scene().ForEachObject([&](engine::SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
    });
    return found;
  }
  engine::SceneObject* Named(const std::string& name) { return engine_->scene().FindByName(name); }
  int scene() const { return engine_->scenes().activeScene(); }
  std::filesystem::path savePath() const { return dir_ / "PlayerData.json"; }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing
