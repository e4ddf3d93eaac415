// The game executable: options, data directory, log, backend choice, first scene, frame loop.
#include <chrono>
#include <exception>
#include <optional>
#include <cstdio>
#include <thread>

#include "app/options.h"
#include "app/postfx_bench.h"
#include "app/sample_scene.h"
#include "content/gallery.h"
#include "city/data_manager.h"
#include "scenes/city_scene.h"
#include "scenes/game_scenes.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_text.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/window/mixer_audio.h"
#include "engine/window/pref_path.h"
#include "engine/window/window.h"
#include "ui/display_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSampleScene = 100;
constexpr int kBenchScene = 101;
constexpr int kGalleryScene = 102;

void RegisterScenes(engine::Engine& e, const app::Options& o, game::CitySceneOptions city) {
  game::RegisterGameScenes(e, std::move(city));
  e.scenes().Register(kSampleScene, {"Engine sample", {}, app::BuildSampleScene});
  e.scenes().Register(kGalleryScene, {"Content gallery", {}, content::BuildGallery});
  const int objects = o.benchObjects;
  e.scenes().Register(kBenchScene,
                      {"Render benchmark", {}, [objects](engine::Engine& en) {
                         app::BuildBenchScene(en, objects);
                       }});
}

// A player opens on the main menu; runs that nobody plays by hand (headless, scripted or
// counted frames) go straight to the city, unless --menu asks for the menu.
int FirstScene(const app::Options& o) {
  if (o.benchObjects > 0) return kBenchScene;
  if (o.gallery) return kGalleryScene;
  if (o.sample) return kSampleScene;
  if (o.menu) return game::kMainMenuScene;
  const bool unattended = o.headless || !o.script.empty() || o.frames > 0;
  return unattended ? game::kGameScene : game::kMainMenuScene;
}

// Reads and checks the command script; false (with the reason printed) when it cannot run.
bool LoadScript(const app::Options& o, game::CitySceneOptions& city) {
  if (o.script.empty()) return true;
  const auto text = engine::ReadFile(o.script);
  if (!text) {
    std::fprintf(stderr, "pomerin: cannot read the script %s\n", o.script.c_str());
    return false;
  }
  std::string error;
  auto commands = game::ParseCommandScript(*text, error);
  if (!commands) {
    std::fprintf(stderr, "pomerin: %s: %s\n", o.script.c_str(), error.c_str());
    return false;
  }
  city.script = std::move(*commands);
  city.scriptName = o.script;
  return true;
}

int RunHeadless(engine::Engine& e, const app::Options& o) {
  const float dt = 1.f / 60;
  const auto frame = std::chrono::duration<double>(dt);
  auto next = Clock::now();
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    e.Step(dt);
    if (o.frames == 0 && o.script.empty()) {  // an open-ended run keeps real time; scripts race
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
  std::optional<app::PostFxBench> postFxBench;
  if (o.benchObjects > 0 && o.benchPostFx) postFxBench.emplace(e.render().postProcess);
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    if (!window.PumpEvents()) break;
    const auto now = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    e.Step(n == 0 ? 1.f / 60 : dt);
    const bool lastFrame = o.frames > 0 && n == o.frames - 1;
    if (lastFrame && !o.screenshot.empty()) e.render().RequestScreenshot(o.screenshot);
    if (postFxBench) postFxBench->Prepare(n, e.render().postProcess);
    const auto before = Clock::now();
    window.Render();
    if (o.benchObjects > 0 && n >= 10) {  // the first frames upload meshes and compile shaders
      const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
      benchSeconds += seconds;
      ++benchFrames;
      if (postFxBench) postFxBench->Record(n, seconds);
    }
    if (o.benchObjects == 0 && e.display().targetFrameRate > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / e.display().targetFrameRate);
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
    }
  }
  if (benchFrames > 0)
    std::printf("render %d objects: %.3f ms per frame over %ld frames (%s)\n", o.benchObjects,
                1000 * benchSeconds / benchFrames, benchFrames, window.graphicsVersion().c_str());
  if (postFxBench) postFxBench->Print();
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

  game::CitySceneOptions city;
  if (!LoadScript(o, city)) return 2;

  engine::InitLocale();
  engine::EngineOptions eo;
  city.clock = std::make_shared<engine::OffsetClock>(std::make_shared<engine::SystemClock>());
  eo.clock = city.clock;
  eo.dataDir = o.dataDir.empty() ? engine::PrefPath("Brindle", "Pomerin")
                                 : std::filesystem::path(o.dataDir);
  if (o.seed) {
    city.propSeed = o.seed;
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
  game::DisplaySettings::Apply(e, !o.postProcess.has_value());
  if (o.postProcess) e.render().postProcess.enabled = *o.postProcess;
  if (o.postProcessAll) e.render().postProcess.EnableAll();

  RegisterScenes(e, o, std::move(city));
  e.scenes().LoadScene(FirstScene(o));
  e.scenes().EndFrame();
  int status = 0;
  if (o.headless) {
    status = RunHeadless(e, o);
  } else {
    try {
      status = RunWindow(e, o);
    } catch (const std::exception& ex) {  // no display or no OpenGL 3.3
      std::fprintf(stderr, "pomerin: cannot open the window: %s (try --headless)\n", ex.what());
      return 1;
    }
  }
  game::SaveCityOnQuit();
  return game::CityStartFailed(e) || game::CityScriptFailed(e) ? 1 : status;
}
