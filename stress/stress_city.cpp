// A headless game scene for the stress runs.
#include "stress/stress_city.h"

#include "city/data_manager.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "input/command_script.h"
#include "online/score_defaults.h"
#include "scenes/city_scene.h"
#include "sim/election_manager.h"
#include "sim/event_manager.h"
#include "traffic/ai_director.h"

namespace stress {

// Runs the city scene in an engine of its own and drives it from outside, by frames or by script
// lines. The constructor clears the statics before it makes the engine, and the destructor clears
// them again once the engine is gone, so nothing cleared there carries over to the next city. The
// scene builder raises a shared count; world() compares it with the build its cached wiring came
// from and looks the wiring up again when they differ. Run calls world() first, so its runner
// belongs to the present scene.
void ResetGameStatics() {
  game::DataManager::ResetStatics();
  game::EventManager::Fires.clear();
  game::AiDirector::ResetCounters();
  game::ElectionManager::Samples.clear();
}

StressCity::StressCity(const std::filesystem::path& dataDir, std::uint64_t seed,
                       std::chrono::system_clock::time_point start)
    : clock_(std::make_shared<engine::FakeClock>(start)) {
  ResetGameStatics();
  auto offset = std::make_shared<engine::OffsetClock>(clock_);
  engine::EngineOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.seeded = true;
  o.clock = offset;
  o.persistSettings = false;
  engine_ = std::make_unique<engine::Engine>(std::move(o));
  // Never a name request or a score post: nothing answers on port 9.
  engine_->settings().Set(std::string(game::score::kServerUrlSetting), "http://127.0.0.1:9");
  engine_->settings().Set("PlayerID", "stress");

  game::CitySceneOptions city;
  city.clock = offset;
  city.propSeed = seed;
  city.scriptName = "stress";
  // The scene's own runner carries the wiring out; this line changes nothing.
  std::string error;
  city.script = *game::ParseCommandScript("walkers on\n", error);
  engine_->scenes().Register(game::kGameScene,
                             {"City", game::PrepareCityScene,
                              [city, built = built_](engine::Engine& e) {
                                ++*built;
                                game::BuildCityScene(e, city);
                              }});
  engine_->scenes().LoadScene(game::kGameScene);
  engine_->scenes().EndFrame();
}

StressCity::~StressCity() {
  engine_.reset();
  ResetGameStatics();
}

void StressCity::Step(float dt) {
  clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(dt)));
  engine_->Step(dt);
}

const game::CityWorld& StressCity::world() {
  // worldOf_ starts at -1 and the count at 0, so the first call does the lookup.
  if (worldOf_ == *built_) return world_;
  world_ = {};
  runner_ = nullptr;
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    if (auto* r = o.GetComponent<game::CommandScriptRunner>(); r && !o.destroying())
      world_ = r->world;
  });
  auto& runner = engine_->scene().Create("StressPlayer").AddComponent<game::CommandScriptRunner>();
  runner.world = world_;
  runner.name = "stress player";
  // Moves the fake clock alone; no engine frame runs for the time a command skips.
  runner.advanceClock = [this](std::chrono::seconds s) { clock_->Advance(s); };
  runner_ = &runner;
  worldOf_ = *built_;
  return world_;
}

bool StressCity::Run(const std::string& line) {
  world();
  std::string error;
  auto commands = game::ParseCommandScript(line + "\n", error);
  // A line that yields no command, or several, is refused before anything is queued.
  if (!commands || commands->size() != 1) return false;
  runner_->commands.push_back(commands->front());
  runner_->Update();
  // The command gets a single Update, so one that is still unfinished afterwards gives false as
  // well.
  return !runner_->failed() && runner_->finished();
}

}  // namespace stress
