// The engine context and the order of one frame.
#include "engine/engine.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {
// Creates the subsystems, takes game objects down before them, and advances the game one frame per
// Step. Step splits real seconds from scaled game time: physics, timers and deltaTime follow the
// scaled clock, while audio gets the real frame time. Destroyed objects are flushed and input
// edges cleared only after the frame's callbacks have run.
std::uint64_t SeedFrom(const EngineOptions& o) {
  // The flag decides, not the value, so an explicit seed of 0 is used as it is.
  if (o.seeded) return o.seed;
  return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

Engine::Engine(EngineOptions options)
    : dataDir_(options.dataDir),
      input_(std::make_unique<Input>()),
      render_(std::make_unique<RenderState>()),
      http_(std::make_unique<HttpClient>()),
      clock_(options.clock ? options.clock : std::make_shared<SystemClock>()),
      random_(std::make_unique<Random>(SeedFrom(options))) {
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) log::Error(fmt::format("Cannot create the data directory {}: {}", dataDir_.string(),
                                   ec.message()));
  }
  settings_ = std::make_unique<SettingsStore>(
      options.persistSettings && !dataDir_.empty() ? dataDir_ / "settings.json"
                                                   : std::filesystem::path());
  audio_ = std::make_unique<Audio>(
      *this, options.audio ? std::move(options.audio) : std::make_unique<NullAudioBackend>());
  scene_ = std::make_unique<Scene>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  ui_ = std::make_unique<Ui>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  // Objects first: their components unregister from the subsystems below.
  routines_.Clear();
  timers_.Clear();
  // Members die in reverse order of declaration, so without this call ui_ and physics_ would be
  // gone before the scene's components could unregister from them.
  scene_->Clear();
}

void Engine::SetClock(std::shared_ptr<WallClock> clock) { clock_ = std::move(clock); }

void Engine::Step(float dt) {
  dt = std::max(dt, 0.f);
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  const float scaled = dt * time_.timeScale;

  http_->Poll();
  scene_->StartPending();

  // Fixed steps cover the game time passed; a very long frame is capped so it cannot stall.
  constexpr int kMaxFixedSteps = 50;
  // The remainder carries over: from empty, 0.05 game seconds with a 0.02 step runs two steps and
  // leaves 0.01 for the next frame.
  fixedAccumulator_ += scaled;
  int steps = 0;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < kMaxFixedSteps) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    scene_->FixedUpdateAll();
    physics_->Step(time_.fixedDeltaTime);
    ++steps;
  }
  // Drops the backlog once the cap is hit. With a 0.02 step, a 3 second frame simulates 1 second
  // and discards the other 2.
  if (steps == kMaxFixedSteps) fixedAccumulator_ = 0;
  time_.inFixedStep = false;

  time_.deltaTime = scaled;
  // Advances after the fixed steps, so during them time still holds the previous frame's value.
  time_.time += scaled;
  scene_->StartPending();
  ui_->Update();
  scene_->UpdateAll();
  timers_.Tick(time_.time);
  routines_.Tick();
  audio_->Update(dt);
  scene_->FlushDestroyed();
  input_->EndFrame();
  scenes_->EndFrame();
}

}  // namespace engine
