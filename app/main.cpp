// The game executable: options, data directory, log, backend choice, first scene, frame loop.
#include <chrono>
#include <exception>
#include <optional>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "app/city_bench.h"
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
#include "engine/render/adaptive_render_quality.h"
#include "engine/render/render_state.h"
#include "engine/window/mixer_audio.h"
#include "engine/window/pref_path.h"
#include "engine/window/window.h"
#include "ui/display_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// These numbers link RegisterScenes to FirstScene, whose result main passes to LoadScene.
constexpr int kSampleScene = 100;
constexpr int kBenchScene = 101;
constexpr int kGalleryScene = 102;
// The full-city benchmark skips the frames that upload meshes and compile shaders.
constexpr long kCityBenchWarmUp = 30;

// Prints the full-city benchmark's figures.
void PrintCityBench(const app::Options& o, const char* backend, const app::FrameTimes& frames,
                    const app::FrameTimes& render, const app::CpuTimes& cpu,
                    const engine::AdaptiveRenderQuality::Level& quality) {
  std::printf("full city, %s view, %s\n", o.benchCity.c_str(), backend);
  std::printf("  %s\n", frames.Summary("frame").c_str());
  // A headless run passes no render times, which drops this line and the quality line below.
  if (!render.empty()) std::printf("  %s\n", render.Summary("render").c_str());
  std::printf("  %s\n", cpu.Summary().c_str());
  if (!render.empty())
    std::printf("  at the end: render scale %.1f, antialiasing %s\n", quality.renderScale,
                quality.antialiasing ? "on" : "off");
  // Mapped files (libLLVM under llvmpipe is most of them) apart from allocations.
  std::printf("  peak resident memory %.1f MiB (at the end %.1f MiB allocated, %.1f MiB files)\n",
              app::ProcessMemoryMiB("VmHWM"), app::ProcessMemoryMiB("RssAnon"),
              app::ProcessMemoryMiB("RssFile"));
}

void RegisterScenes(engine::Engine& e, const app::Options& o, game::CitySceneOptions city) {
  game::RegisterGameScenes(e, std::move(city));
  e.scenes().Register(kSampleScene, {"Engine sample", {}, app::BuildSampleScene});
  e.scenes().Register(kGalleryScene, {"Content gallery", {}, content::BuildGallery});
  // Copied so that the builder, which is kept for later, holds the count and no reference to the
  // options.
  const int objects = o.benchObjects;
  e.scenes().Register(kBenchScene,
                      {"Render benchmark", {}, [objects](engine::Engine& en) {
                         app::BuildBenchScene(en, objects);
                       }});
}

// A player opens on the main menu; runs that nobody plays by hand (headless, scripted,
// counted frames or the city benchmark) go straight to the city, unless --menu asks for it.
int FirstScene(const app::Options& o) {
  // The order is the precedence: --bench with --gallery opens the benchmark, and --menu counts
  // only when no special scene was asked for.
  if (o.benchObjects > 0) return kBenchScene;
  if (o.gallery) return kGalleryScene;
  if (o.sample) return kSampleScene;
  if (o.menu) return game::kMainMenuScene;
  const bool unattended =
      o.headless || !o.script.empty() || o.frames > 0 || !o.benchCity.empty();
  return unattended ? game::kGameScene : game::kMainMenuScene;
}

// Reads and checks the command script; false (with the reason printed) when it cannot run.
bool LoadScript(const app::Options& o, game::CitySceneOptions& city) {
  // No script is a success and leaves city.script empty.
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
  // Stored only after the whole text has parsed, so a bad script leaves city untouched.
  city.script = std::move(*commands);
  city.scriptName = o.script;
  return true;
}

// Steps the engine at a fixed 1/60 s without drawing, so the game time that passes depends on the
// frame count and not on the speed of the machine.
int RunHeadless(engine::Engine& e, const app::Options& o) {
  const float dt = 1.f / 60;
  const auto frame = std::chrono::duration<double>(dt);
  auto next = Clock::now();
  app::FrameTimes frames;
  app::CpuTimes cpu;
  // A frame count of 0 runs until something requests a quit.
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    // Starts right before the first timed frame, so processor time and frame times cover the same
    // frames. With --frames 100 these are frames 30 to 99, 70 in all.
    if (n == kCityBenchWarmUp) cpu.Start();
    const auto before = Clock::now();
    e.Step(dt);
    if (!o.benchCity.empty() && n >= kCityBenchWarmUp)
      frames.Add(std::chrono::duration<double>(Clock::now() - before).count());
    if (o.frames == 0 && o.script.empty()) {  // an open-ended run keeps real time; scripts race
      // The deadline moves on by a fixed amount instead of being taken from the current time, so
      // one slow step is caught up by shorter sleeps and does not add to a drift.
      next += std::chrono::duration_cast<Clock::duration>(frame);
      std::this_thread::sleep_until(next);
    }
  }
  // The count is 0 without the city benchmark or when the run ends within the warm-up;
  // CpuTimes::Summary then reports no frames instead of dividing by zero.
  cpu.Stop(frames.size());
  if (!o.benchCity.empty()) PrintCityBench(o, "headless", frames, {}, cpu, {});
  return 0;
}

int RunWindow(engine::Engine& e, const app::Options& o) {
  engine::Window window(e, engine::WindowOptions{});
  engine::log::Info("Graphics: " + window.graphicsVersion());
  auto last = Clock::now();
  double benchSeconds = 0;
  long benchFrames = 0;
  std::optional<app::PostFxBench> postFxBench;
  // Takes the settings as main left them after applying the options; they are the base of all
  // three looks.
  if (o.benchObjects > 0 && o.benchPostFx) postFxBench.emplace(e.render().postProcess);
  const bool cityBench = !o.benchCity.empty();
  app::FrameTimes cityFrames, cityRender;
  app::CpuTimes cityCpu;
  auto frameStart = Clock::now();
  // A counted run without a script is a test's or a benchmark's: like a headless run it
  // advances 1/60 s a frame, so two runs show the same frames however busy the machine is
  // (the sample's camera orbits; a slow start turned it further). Scripts keep real time.
  const bool fixedStep = o.frames > 0 && o.script.empty();
  for (long n = 0; !e.quitRequested() && (o.frames == 0 || n < o.frames); ++n) {
    if (cityBench) {  // a whole frame: events, logic, drawing and the swap
      const auto start = Clock::now();
      // The interval measured here belongs to the frame before, n - 1. Testing for greater than,
      // not equal, makes frame 30 the first one recorded, as in the render times below.
      if (n > kCityBenchWarmUp)
        cityFrames.Add(std::chrono::duration<double>(start - frameStart).count());
      if (n == kCityBenchWarmUp) cityCpu.Start();
      frameStart = start;
    }
    if (!window.PumpEvents()) break;
    const auto now = Clock::now();
    // Capped so that a stall does not become one huge step: after a 2 s pause the game advances by
    // 0.1 s.
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    // The first frame has no frame before it to measure, so it gets the nominal step too.
    e.Step(n == 0 || fixedStep ? 1.f / 60 : dt);
    const bool lastFrame = o.frames > 0 && n == o.frames - 1;
    // Requested before the Render call of the last frame, since no later one follows. Without
    // --frames there is no known last frame, and so no picture.
    if (lastFrame && !o.screenshot.empty()) e.render().RequestScreenshot(o.screenshot);
    // Must come before Render, with the same n that Record gets below, or the time would be booked
    // to another look. It stays outside the timed part.
    if (postFxBench) postFxBench->Prepare(n, e.render().postProcess);
    const auto before = Clock::now();
    window.Render();
    // With --frames 100 this times frames 10 to 99. Those 90 frames give each of the three
    // post-processing looks 30.
    if (o.benchObjects > 0 && n >= 10) {  // the first frames upload meshes and compile shaders
      const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
      benchSeconds += seconds;
      ++benchFrames;
      if (postFxBench) postFxBench->Record(n, seconds);
    }
    if (cityBench && n >= kCityBenchWarmUp)
      cityRender.Add(std::chrono::duration<double>(Clock::now() - before).count());
    // Benchmarks skip this wait and run as fast as they can. At a target of 60 the frame may take
    // 16.7 ms counted from now; if it took longer, that moment is past and sleep_until returns at
    // once.
    if (o.benchObjects == 0 && !cityBench && e.display().targetFrameRate > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / e.display().targetFrameRate);
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(budget));
    }
  }
  // No timed frames means no line, which also avoids a division by zero.
  if (benchFrames > 0)
    std::printf("render %d objects: %.3f ms per frame over %ld frames (%s)\n", o.benchObjects,
                1000 * benchSeconds / benchFrames, benchFrames, window.graphicsVersion().c_str());
  if (postFxBench) postFxBench->Print();
  cityCpu.Stop(cityFrames.size());
  if (cityBench)
    PrintCityBench(o, window.graphicsVersion().c_str(), cityFrames, cityRender, cityCpu,
                   {e.render().renderScale, e.render().antialiasing});
  return 0;
}

}  // namespace

// Checks the options and the script first, then prepares the data directory, and only then builds
// the engine, since the log and the benchmark save have to be in place by then. Returns 2 for bad
// options or an unusable script, 1 for a failure while starting or running, otherwise the status
// of the loop.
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
  // ParseOptions has already refused unknown names, so an empty result here means that no city
  // benchmark was asked for.
  const auto benchView = app::ParseCityBenchView(o.benchCity);
  if (benchView) {
    auto script = app::BenchCameraScript(*benchView);
    // The camera command goes first, so a --script file given as well runs from the benchmark
    // view.
    script.insert(script.end(), city.script.begin(), city.script.end());
    city.script = std::move(script);
  }
  // Evaluated after the camera command was added, so a city benchmark in a window counts as
  // scripted too.
  city.quitOnStartFailure = o.headless || !city.script.empty();

  engine::InitLocale();
  engine::EngineOptions eo;
  // One clock object is shared by the city and the engine, so both read the same time.
  city.clock = std::make_shared<engine::OffsetClock>(std::make_shared<engine::SystemClock>());
  eo.clock = city.clock;
  eo.dataDir = o.dataDir.empty() ? engine::PrefPath("Brindle", "Pomerin")
                                 : std::filesystem::path(o.dataDir);
  // The benchmark never touches the player's city: without --data-dir it gets its own.
  std::filesystem::path benchDir;
  // The process id keeps two benchmarks running at once apart. benchDir is set only here; further
  // down, a non-empty benchDir marks a directory that may be deleted, which one given by
  // --data-dir never is.
  if (benchView && o.dataDir.empty())
    eo.dataDir = benchDir = std::filesystem::temp_directory_path() /
                            ("pomerin-bench-city-" + std::to_string(getpid()));
  // Tests whether the option was given, not its value, so --seed 0 is a seed like any other.
  if (o.seed) {
    city.propSeed = o.seed;
    eo.seed = *o.seed;
    eo.seeded = true;
  }
  if (!o.headless) eo.audio = engine::MakeMixerAudioBackend();
  if (!eo.dataDir.empty()) {
    // The directory has to exist before the log file is opened in it.
    std::filesystem::create_directories(eo.dataDir);
    engine::log::SetFile(eo.dataDir / "pomerin.log");
  }
  if (benchView) {
    std::filesystem::create_directories(eo.dataDir);
    // Written before the first scene loads, because the game restores the save on start. It uses
    // the city's own clock, so the saved times fit the time the game will see.
    if (!app::WriteBenchCity(eo.dataDir, city.clock->Now())) {
      std::fprintf(stderr, "pomerin: cannot write the benchmark city\n");
      return 1;
    }
  }
  engine::Engine e(std::move(eo));
  // The settings belong to the engine, so these overrides have to wait for it, yet they must
  // precede LoadScene to reach the first scene.
  if (!o.server.empty()) e.settings().Set("ServerURL", o.server);
  if (!benchDir.empty()) e.settings().Set("PlayerID", "bench");  // no name request
  // The flag is false when --postfx was given; the two lines after it then set the effect from the
  // option.
  game::DisplaySettings::Apply(e, !o.postProcess.has_value());
  if (o.postProcess) e.render().postProcess.enabled = *o.postProcess;
  if (o.postProcessAll) e.render().postProcess.EnableAll();
  e.render().renderScale = o.renderScale;
  e.render().adaptiveQuality = o.adaptiveQuality;
  e.render().parallelDrawing = o.parallelDrawing;

  // The city options are moved away here, so everything that reads them stands above.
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
  // Has to run before the benchmark directory is removed below.
  game::SaveCityOnQuit();
  // The loops return 0 even when the city or its script failed, so the failure is asked for
  // separately and turns the exit status into 1.
  const bool failed = game::CityStartFailed(e) || game::CityScriptFailed(e);
  if (!benchDir.empty()) {
    // The log file lies inside benchDir, so logging to it ends before the directory goes.
    engine::log::SetFile({});
    // With an error code remove_all reports a failure without throwing, so a leftover directory
    // does not change the exit status.
    std::error_code ignored;
    std::filesystem::remove_all(benchDir, ignored);
  }
  return failed ? 1 : status;
}
