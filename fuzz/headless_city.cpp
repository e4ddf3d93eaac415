// A headless city for the fuzz targets.
#include "fuzz/headless_city.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/settings_store.h"
#include "online/score_defaults.h"
#include "scenes/city_content.h"
#include "scenes/city_scene.h"
#include "sim/event_manager.h"

namespace fuzz {

// Builds, steps and tears down a whole city within one process, so a fuzz target can repeat it for
// each input. The content is loaded once and shared by reference, while the scratch directory is
// emptied on each request. A target therefore asks for the directory first, puts any save file in
// it, then hands it to RunCity.
const game::CityContent& RealContent() {
  static const game::CityContent content = [] {
    std::string error;
    auto c = game::LoadCityContent(error);
    if (!c) {
      std::fprintf(stderr, "fuzz: the game's content cannot be read: %s\n", error.c_str());
      // A null result cannot be turned into a reference to content, so the process stops here.
      std::abort();
    }
    return std::move(*c);
  }();
  return content;
}

const std::filesystem::path& EmptyScratchDir() {
  // tmpfs when there is one: a run writes and renames the save file.
  static const std::filesystem::path dir = [] {
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    // Process 4321 gets pomerin-fuzz-4321, so fuzzers running side by side do not empty each
    // other's directory.
    return base / ("pomerin-fuzz-" + std::to_string(getpid()));
  }();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  // Unlike the removal, this overload throws when it fails.
  std::filesystem::create_directories(dir);
  return dir;
}

void RunCity(const std::filesystem::path& dataDir, const game::CityContent& content, int frames,
             const CitySetUp& setUp) {
  // These statics outlive any engine, so a run must not start with what an earlier one left.
  game::DataManager::ResetStatics();
  game::EventManager::Fires.clear();
  {
    engine::EngineOptions o;
    o.dataDir = dataDir;
    o.seed = 7;
    o.seeded = true;
    o.persistSettings = false;
    // 2026-03-14: a fixed "now", so a run does not depend on when it runs.
    auto clock =
        std::make_shared<engine::FakeClock>(std::chrono::system_clock::from_time_t(1773478800));
    // The engine shares this clock with setUp, which can advance it during the run.
    o.clock = clock;
    engine::Engine e(std::move(o));
    e.settings().Set(std::string(game::score::kServerUrlSetting), "http://127.0.0.1:9");
    e.settings().Set(std::string(game::score::kPlayerIdSetting), "1234567890");  // no name request
    const game::CityWorld world = game::WireCityWorld(e, content);
    if (setUp) setUp(e, world, *clock);
    // A quit is noticed before the next step; 40 frames make two thirds of a second.
    for (int i = 0; i < frames && !e.quitRequested(); ++i) e.Step(1.f / 60);
    // Reached after an early quit too, and while the engine still exists.
    game::SaveCityOnQuit();
  }
  // The block above has already destroyed the engine, so nothing its teardown writes here
  // survives.
  game::DataManager::ResetStatics();
  game::EventManager::Fires.clear();
}

}  // namespace fuzz
