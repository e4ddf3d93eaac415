// The economy's passes over the full 32 x 32 city, restored with its needs panels: the
// one-second pass (supply, icons, happiness, coverage, upkeep) and the five-second tick
// (population and money). Targets: under 50 us and under 20 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "city/data_manager.h"
#include "city/save_file.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "scenes/city_content.h"
#include "scenes/city_world.h"
#include "scenes/full_city.h"
#include "sim/resource_manager.h"

namespace {

using namespace game;

const auto kNow = std::chrono::system_clock::from_time_t(1773478800);

// The full city restored into a fresh scene; the engine lives as long as the benchmark.
class RestoredFullCity {
 public:
  explicit RestoredFullCity(benchmark::State& state) {
    std::string error;
    const auto content = LoadCityContent(error);
    if (!content) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::filesystem::create_directories(dir_);
    engine::WriteFileAtomically(dir_ / kSaveFileName, WriteSaveText(FullCity(kNow)));
    engine::EngineOptions o;
    o.dataDir = dir_;
    o.persistSettings = false;
    o.clock = std::make_shared<engine::FakeClock>(kNow);
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->settings().Set("PlayerID", "bench");
    DataManager::ResetStatics();
    WireCityWorld(*engine_, *content);
    engine_->Step(1.f / 60);  // the opening sequence
  }
  ~RestoredFullCity() {
    engine_.reset();
    DataManager::ResetStatics();
    std::filesystem::remove_all(dir_);
  }

 private:
  const std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "pomerin-bench-sim";
  std::unique_ptr<engine::Engine> engine_;
};

void BM_OneSecondPassFullCity(benchmark::State& state) {
  RestoredFullCity city(state);
  for (auto _ : state) {
    ResourceManager::CalculateConsumptions();
    ResourceManager::CalculateExpenses();
    benchmark::DoNotOptimize(ResourceManager::Happiness);
  }
}
BENCHMARK(BM_OneSecondPassFullCity)->Unit(benchmark::kMicrosecond);

void BM_FiveSecondTickFullCity(benchmark::State& state) {
  RestoredFullCity city(state);
  const std::int32_t population = DataManager::PLAYER->Population;
  const std::int32_t money = DataManager::PLAYER->Money;
  for (auto _ : state) {
    ResourceManager::CalculateCitizen();
    ResourceManager::CalculateMoney();
    benchmark::DoNotOptimize(DataManager::PLAYER->Money);
    DataManager::PLAYER->Population = population;  // the same tick every time
    DataManager::PLAYER->Money = money;
  }
}
BENCHMARK(BM_FiveSecondTickFullCity)->Unit(benchmark::kMicrosecond);

}  // namespace
