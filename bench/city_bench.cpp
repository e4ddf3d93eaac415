// Save and restore of a full city, and the road search over a full road grid.
#include <benchmark/benchmark.h>

#include <chrono>

#include "city/data_manager.h"
#include "city/grid_search.h"
#include "city/save_file.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "scenes/city_content.h"
#include "scenes/city_world.h"
#include "scenes/full_city.h"

namespace {

using namespace game;

const auto kNow = std::chrono::system_clock::from_time_t(1773478800);

// The save text alone.
void BM_SaveTextFullCity(benchmark::State& state) {
  const Player city = FullCity(kNow);
  for (auto _ : state) {
    const std::string text = WriteSaveText(city);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SaveTextFullCity)->Unit(benchmark::kMillisecond);

// What DataManager.Save does: the text, written to a temporary file, flushed to the disk and
// renamed over the old one.
void BM_SaveFullCity(benchmark::State& state) {
  const Player city = FullCity(kNow);
  const auto file = std::filesystem::temp_directory_path() / "pomerin-bench-save.json";
  for (auto _ : state) {
    const std::string text = WriteSaveText(city);
    engine::WriteFileAtomically(file, text);
    benchmark::DoNotOptimize(text.data());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveFullCity)->Unit(benchmark::kMillisecond);

// Read and parse the file, then rebuild the scene and grid with the game's own templates.
void BM_RestoreFullCity(benchmark::State& state) {
  std::string error;
  const auto content = LoadCityContent(error);
  if (!content) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / "pomerin-bench-restore";
  std::filesystem::create_directories(dir);
  engine::WriteFileAtomically(dir / kSaveFileName, WriteSaveText(FullCity(kNow)));
  engine::EngineOptions o;
  o.dataDir = dir;
  o.persistSettings = false;
  o.clock = std::make_shared<engine::FakeClock>(kNow);
  engine::Engine e(std::move(o));
  e.settings().Set("PlayerID", "bench");  // no name request
  for (auto _ : state) {
    state.PauseTiming();
    e.scene().Clear();
    DataManager::ResetStatics();
    const CityWorld world = WireCityWorld(e, *content);
    state.ResumeTiming();
    world.dataManager->Start();
    benchmark::DoNotOptimize(DataManager::PLAYER.get());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RestoreFullCity)->Unit(benchmark::kMillisecond);

// Corner to corner over a map where every cell is a road.
void BM_RoadSearchFullGrid(benchmark::State& state) {
  DataManager::PLAYER = std::make_unique<Player>(32, 32, "");
  for (int x = 0; x < 32; ++x)
    for (int z = 0; z < 32; ++z) DataManager::PLAYER->Tilemap(x, z).cellType = CellType::Road;
  for (auto _ : state) {
    auto path = GridSearch::AStarSearch({0, 0, 0}, {31, 0, 31});
    benchmark::DoNotOptimize(path.data());
  }
  DataManager::ResetStatics();
}
BENCHMARK(BM_RoadSearchFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
