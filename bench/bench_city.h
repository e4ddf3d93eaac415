// A running city for the benchmarks: opened from a save file in a scratch directory, either
// the game's components alone or the whole scene the player sees (ground, decor, camera, sun).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "city/data_manager.h"
#include "city/save_file.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "scenes/city_content.h"
#include "scenes/city_scene.h"
#include "scenes/city_world.h"
#include "traffic/ai_director.h"

namespace bench {

inline const auto kNow = std::chrono::system_clock::from_time_t(1773478800);

struct BenchCity {
  // scene: build the whole city scene with these options instead of the components alone.
  explicit BenchCity(const std::string& name, const game::Player* saved,
                     const game::CitySceneOptions* scene = nullptr) {
    std::string error;
    content = game::LoadCityContent(error);
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (saved) engine::WriteFileAtomically(dir / game::kSaveFileName, game::WriteSaveText(*saved));
    engine::EngineOptions o;
    o.dataDir = dir;
    o.persistSettings = false;
    o.seed = 7;
    o.seeded = true;
    clock = std::make_shared<engine::FakeClock>(kNow);
    o.clock = clock;
    e = std::make_unique<engine::Engine>(std::move(o));
    e->settings().Set("PlayerID", "bench");  // no name request
    game::DataManager::ResetStatics();
    game::AiDirector::ResetCounters();
    if (scene)
      game::BuildCityScene(*e, *scene);
    else if (content)
      world = game::WireCityWorld(*e, *content);
    Frames(1);
  }
  ~BenchCity() {
    e.reset();
    game::DataManager::ResetStatics();
    std::filesystem::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->Step(1 / 60.f);
  }
  std::optional<game::CityContent> content;
  std::filesystem::path dir;
  std::shared_ptr<engine::FakeClock> clock;
  std::unique_ptr<engine::Engine> e;
  game::CityWorld world;
};

}  // namespace bench
