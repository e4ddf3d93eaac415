// Helpers for score client tests: a headless engine and frames stepped until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/engine.h"

namespace game {

// Steps frames of zero game time (so timers stay put) until done() or 5 s of real time pass,
// letting HTTP answers arrive in between.
inline bool StepUntil(engine::Engine& e, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    e.Step(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline engine::EngineOptions InMemoryEngine() {
  engine::EngineOptions options;
  options.persistSettings = false;
  options.seeded = true;
  options.seed = 1;
  return options;
}

}  // namespace game
