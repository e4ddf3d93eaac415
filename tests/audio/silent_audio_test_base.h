// A test base with an engine on the silent audio backend, which remembers what it played.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/engine.h"

namespace game {

class SilentAudioTest : public testing::Test {
 protected:
  static engine::EngineOptions Options(engine::NullAudioBackend*& out) {
    engine::EngineOptions o;
    auto b = std::make_unique<engine::NullAudioBackend>();
    out = b.get();
    o.audio = std::move(b);
    return o;
  }
  engine::NullAudioBackend* backend = nullptr;  // owned by e
  engine::Engine e{Options(backend)};
};

}  // namespace game
