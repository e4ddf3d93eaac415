// Scene switching: everything of the old scene (objects, timers, routines) goes first.
#include "engine/platform/scene_manager.h"

#include "engine/engine.h"
#include "engine/platform/log.h"

namespace engine {

// A requested switch is only recorded, and EndFrame carries it out through Activate, after prepare
// has run on the worker or on the calling thread. The worker is joined here because destroying a
// joinable std::thread terminates the program.
SceneManager::~SceneManager() {
  if (load_ && load_->worker_.joinable()) load_->worker_.join();
}

void SceneManager::Register(int number, SceneDefinition definition) {
  scenes_[number] = std::move(definition);
}

void SceneManager::LoadScene(int number) {
  if (!Has(number)) {
    log::Error(fmt::format("No scene number {}", number));
    return;
  }
  pending_ = number;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int number) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = number;
  if (!Has(number)) {
    log::Error(fmt::format("No scene number {}", number));
    return load;  // never completes, as a missing scene cannot load
  }
  // Blocks until an earlier load's worker ends; that load is then replaced, so its switch no
  // longer happens.
  if (load_ && load_->worker_.joinable()) load_->worker_.join();
  load_ = load;
  auto prepare = scenes_[number].prepare;
  // A plain pointer is enough: load_ keeps the load alive until its worker is joined.
  SceneLoad* raw = load.get();
  load->worker_ = std::thread([raw, prepare] {
    if (prepare) prepare(raw->prepared_);
    raw->prepared_ = 1;
    raw->ready_ = true;
  });
  return load;
}

void SceneManager::EndFrame() {
  // A finished background load goes first; a number queued by LoadScene waits for the next
  // EndFrame.
  if (load_ && load_->ready_ && !load_->isDone_) {
    load_->worker_.join();
    load_->isDone_ = true;
    const int number = load_->scene_;
    load_.reset();  // loaders in the old scene keep their own reference
    Activate(number);
    return;
  }
  if (pending_ >= 0) {
    const int number = pending_;
    // Cleared before prepare and build run, so a LoadScene call from either stays queued.
    pending_ = -1;
    if (auto& p = scenes_[number].prepare) {
      std::atomic<float> progress{0};
      p(progress);
    }
    Activate(number);
  }
}

void SceneManager::Activate(int number) {
  log::Info(fmt::format("Scene {} ({})", number, scenes_[number].name));
  engine_.routines().Clear();
  engine_.timers().Clear();
  engine_.scene().Clear();
  active_ = number;
  if (auto& build = scenes_[number].build) build(engine_);
}

}  // namespace engine
