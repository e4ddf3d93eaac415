// The game executable: options, data directory, log, backend choice, first scene, frame loop.
#include <chrono>
#include <exception>
#include <cstdio>
#include <thread>

#include "app/options.h"
#include "app/sample_scene.h"
#include "content/gallery.h"
#include "engine/engine.h"
#include "engine/platform/date_text.h"
#include "engine/platform/log.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/window/mixer_audio.h"
#include "engine/window/pref_path.h"
#include "engine/window/window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSampleScene = 100;
constexpr int kBenchScene = 101;
constexpr int kGalleryScene = 102;

void RegisterScenes(engine::Engine& e, const app::Options& o) {
  e.scenes().Register(kSampleScene, {"Engine sample", {}, app::BuildSampleScene});
  e.scenes().Register(kGalleryScene, {"Content gallery", {}, content::BuildGallery});
  const int objects = o.benchObjects;
  e.scenes().Register(kBenchScene,
                      {"Render benchmark", {}, [objects](engine::Engine& en) {
                         app::BuildBenchScene(en, objects);
                       }});
}

int FirstScene(const app::Options& o) {
  if (o.benchObjects > 0) return kBenchScene;
  return o.gallery ? kGalleryScene : kSampleScene;
}

int RunHeadless(engine::Engine& e, const app::Options& o) {
  const float dt = 1.f / 60;
  const auto frame = std::chrono::duration<double>(dt);
  auto next = Clock::now();
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    e.Step(dt);
    if (o.frames == 0) {  // an open-ended headless run keeps real time
      next += std::chrono::duration_cast<Clock::duration>(frame);
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

int RunWindow(engine::Engine& e, const app::Options& o) {
  engine::Window window(e, engine::WindowOptions{});
  engine::log::Info("Graphics: " + window.graphicsVersion());
  auto last = Clock::now();
  double benchSeconds = 0;
  long benchFrames = 0;
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    if (!window.PumpEvents()) break;
    const auto now = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    e.Step(n == 0 ? 1.f / 60 : dt);
    const bool lastFrame = o.frames > 0 && n == o.frames - 1;
    if (lastFrame && !o.screenshot.empty()) e.render().RequestScreenshot(o.screenshot);
    const auto before = Clock::now();
    window.Render();
    if (o.benchObjects > 0 && n >= 10) {  // the first frames upload meshes and compile shaders
      benchSeconds += std::chrono::duration<double>(Clock::now() - before).count();
      ++benchFrames;
    }
    if (o.benchObjects == 0 && e.display().targetFrameRate > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / e.display().targetFrameRate);
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
    }
  }
  if (benchFrames > 0)
    std::printf("render %d objects: %.3f ms per frame over %ld frames (%s)\n", o.benchObjects,
                1000 * benchSeconds / benchFrames, benchFrames, window.graphicsVersion().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "pomerin: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  const app::Options& o = *parsed;
  if (o.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "pomerin: --screenshot needs the window (drop --headless)\n");
    return 2;
  }

  engine::InitLocale();
  engine::EngineOptions eo;
  eo.dataDir = o.dataDir.empty() ? engine::PrefPath("Brindle", "Pomerin")
                                 : std::filesystem::path(o.dataDir);
  if (o.seed) {
    eo.seed = *o.seed;
    eo.seeded = true;
  }
  if (!o.headless) eo.audio = engine::MakeMixerAudioBackend();
  if (!eo.dataDir.empty()) {
    std::filesystem::create_directories(eo.dataDir);
    engine::log::SetFile(eo.dataDir / "pomerin.log");
  }
  engine::Engine e(std::move(eo));
  if (!o.server.empty()) e.settings().Set("ServerURL", o.server);
  e.render().postProcess.enabled = o.postProcess;

  RegisterScenes(e, o);
  e.scenes().LoadScene(FirstScene(o));
  e.scenes().EndFrame();
  if (o.headless) return RunHeadless(e, o);
  try {
    return RunWindow(e, o);
  } catch (const std::exception& ex) {  // no display or no OpenGL 3.3
    std::fprintf(stderr, "pomerin: cannot open the window: %s (try --headless)\n", ex.what());
    return 1;
  }
}
