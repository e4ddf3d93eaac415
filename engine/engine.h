// The engine context: every subsystem of one running game, passed explicitly to components.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/loop/routines.h"
#include "engine/loop/time.h"
#include "engine/loop/timers.h"
#include "engine/scene/scene.h"

namespace engine {

class PhysicsWorld;
class RenderState;
class Ui;
class Input;
class Audio;
class AudioBackend;
class SettingsStore;
class HttpClient;
class WallClock;
class Random;
class SceneManager;

// What the screen or window offers; the headless backend keeps the defaults.
struct Display {
  int width = 1280;
  int height = 720;
  int targetFrameRate = 60;
  bool fullscreen = false;
  std::string graphicsVersion = "Headless";
  // Set by the game; the window backend applies it.
  void SetResolution(int w, int h, bool full) {
    width = w;
    height = h;
    fullscreen = full;
    resolutionRequested = true;
  }
  bool resolutionRequested = false;
  // The player's own choice (settings, F11). Every window honours it, and while it is on the
  // game's SetResolution requests leave the window fullscreen.
  void ChooseFullscreen(bool on) {
    playerFullscreen = on;
    playerFullscreenChanged = true;
  }
  bool playerFullscreen = false;
  bool playerFullscreenChanged = false;
};

struct EngineOptions {
  std::filesystem::path dataDir;  // private data directory (created if missing)
  std::uint64_t seed = 0;         // 0: seed from the clock
  bool seeded = false;
  std::unique_ptr<AudioBackend> audio;        // null: silent backend
  std::shared_ptr<WallClock> clock;           // null: the system clock
  bool persistSettings = true;                // false keeps the settings store in memory
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of dt real seconds: fixed physics steps, Start, widgets, Update, timers,
  // routines, audio, then deferred destruction and any scene switch.
  void Step(float dt);

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Timers& timers() { return timers_; }
  Routines& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderState& render() { return *render_; }
  const RenderState& render() const { return *render_; }
  Ui& ui() { return *ui_; }
  const Ui& ui() const { return *ui_; }
  Input& input() { return *input_; }
  Audio& audio() { return *audio_; }
  SettingsStore& settings() { return *settings_; }
  HttpClient& http() { return *http_; }
  WallClock& clock() { return *clock_; }
  void SetClock(std::shared_ptr<WallClock> clock);
  Random& random() { return *random_; }
  SceneManager& scenes() { return *scenes_; }
  Display& display() { return display_; }
  const Display& display() const { return display_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Asks the application to end after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::filesystem::path dataDir_;
  Time time_;
  Display display_;
  Timers timers_;
  Routines routines_{time_};
  std::unique_ptr<Input> input_;
  std::unique_ptr<RenderState> render_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<HttpClient> http_;
  std::shared_ptr<WallClock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<SceneManager> scenes_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
